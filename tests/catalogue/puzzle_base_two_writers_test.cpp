// Two connections on one file, as two instances of the game on one data
// folder: every completion of each is kept and every pack total is the sum
// of its completions; a lock held across start-up holds the start-up read up
// instead of emptying it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "core/puzzle_base.h"
#include "tests/catalogue/fresh_store.h"
#include "tests/storage/raw_db.h"

namespace {

struct Completion {
  int index, stars, moves;
  int64_t time;
  bool usedHint;
};

constexpr int kEach = 30;
constexpr int kShared = 999;  // a level both writers complete

// Writer w's completions: levels of pack 0 of its own, every fourth with a
// hint, then the shared level, where writer 1 needs fewer moves.
std::vector<Completion> planOf(int writer) {
  std::vector<Completion> plan;
  for (int i = 0; i < kEach; ++i) {
    const int index = writer * kEach + i;
    plan.push_back({index, index % 3 + 1, 10 + index, 100 + index, index % 4 == 3});
  }
  plan.push_back({kShared, writer + 1, writer == 0 ? 14 : 9, writer == 0 ? 70 : 50, false});
  return plan;
}

// A writer's run as the test steers it, seen from inside its connection:
// SQLite's statement trace names each statement as it starts.
struct Steering {
  bool held = false;  // the writer that stops inside its first completion
  int report = -1;    // one byte to the parent when the steered point is reached
  int resume = -1;    // the held writer goes on when a byte comes here
  bool reported = false;
};
Steering gSteering;

void report(char what) {
  if (gSteering.reported) return;
  gSteering.reported = true;
  if (write(gSteering.report, &what, 1) != 1) _exit(4);
}

// The other writer's wait for a lock: it says once that it has met the held
// writer's lock, then waits as the store's own busy timeout would.
int onBusy(void*, int tries) {
  report('b');
  if (tries >= sqliteDB::kBusyTimeoutMs) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

bool startsWith(const char* text, const char* prefix) { return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The held writer stops at the first write of its first completion: inside
// the completion's group, after it has read the level's stored record. The
// other writer reports the first time it has to wait for a lock, or else
// the first time it writes past the held one.
int onStatement(unsigned, void*, void* statement, void*) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  const bool write = startsWith(sql, "insert or replace into valDB");
  if (gSteering.held && write && !gSteering.reported) {
    report('h');
    char go = 0;
    if (read(gSteering.resume, &go, 1) != 1) _exit(5);
  } else if (!gSteering.held && startsWith(sql, "begin")) {
    // After the store has set its busy timeout: this handler takes its place.
    sqlite3_busy_handler(sqlite3_db_handle(static_cast<sqlite3_stmt*>(statement)), onBusy, nullptr);
  } else if (!gSteering.held && write) {
    report('w');
  }
  return 0;
}

int steer(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
  return SQLITE_OK;
}

// Waits for the start signal on `start`, saves the plan through a PuzzleBase
// of its own and exits 0 (3 without the signal); what reached the file is the
// parent's to check.
[[noreturn]] void writeInChild(const std::string& path, int writer, int start) {
  std::cout.setstate(std::ios::failbit);  // the save lines
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(steer));
  sqliteDB::Create(path.c_str());
  MemoryFiles none;
  PuzzleBase base(&none);
  FreshStore::initWithoutCatalogue(base);
  char go = 0;
  if (read(start, &go, 1) != 1) _exit(3);
  for (const Completion& c : planOf(writer)) base.saveCompletePuzzle(c.index, c.stars, c.moves, c.time, c.usedHint);
  sqliteDB::Destroy();
  _exit(0);
}

// What the file holds of the plans' completions, and what it should hold.
struct Outcome {
  int kept = 0, expected = 0;
  std::string playTime, hints;
  int64_t playTimeSum = 0;
  int hintSum = 0;
};

Outcome outcomeOf(const std::string& path) {
  RawDb raw(path);
  Outcome out;
  for (int writer = 0; writer < 2; ++writer) {
    for (const Completion& c : planOf(writer)) {
      if (c.usedHint)
        ++out.hintSum;
      else
        out.playTimeSum += c.time;
      if (c.index == kShared) continue;
      ++out.expected;
      const std::string n = std::to_string(c.index + 1);
      const bool whole = raw.value("Level_" + n + "_stars") == std::to_string(c.stars) &&
                         raw.value("Level_" + n + "_complete") == "1" &&
                         raw.value("Level_" + n + "_min_move") == std::to_string(c.moves) &&
                         raw.value("Level_" + n + "_time") == std::to_string(c.time);
      out.kept += whole;
    }
  }
  out.playTime = raw.value("play_time1").value_or("<missing>");
  out.hints = raw.value("hints_count1").value_or("<missing>");
  return out;
}

// A pipe whose ends are closed with it.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int ends[2];
    if (pipe(ends) == 0) read = ends[0], write = ends[1];
  }
  ~Pipe() {
    closeEnd(read);
    closeEnd(write);
  }
  static void closeEnd(int& end) {
    if (end >= 0) close(end);
    end = -1;
  }
};

char awaitByte(int from) {
  char got = 0;
  return read(from, &got, 1) == 1 ? got : '\0';
}

// Writer 0 is held inside its first completion, after its read of the
// level's record, while writer 1 starts its own: a completion whose group
// took no write lock at its start would lose one of the two every time.
TEST_F(FreshStore, TwoWritersAtOnceKeepEveryCompletionAndEveryTotal) {
  sqliteDB::Destroy();  // each writer opens its own connection
  Pipe start[2], reports[2], resume;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      gSteering.held = w == 0;
      gSteering.report = reports[w].write;
      gSteering.resume = resume.read;
      writeInChild(path, w, start[w].read);
    }
  }
  // Only the writers hold these ends now: a writer that dies ends the parent's wait.
  for (Pipe& p : reports) Pipe::closeEnd(p.write);
  EXPECT_EQ(write(start[0].write, "g", 1), 1);
  EXPECT_EQ(awaitByte(reports[0].read), 'h') << "writer 0 reached its first write";
  EXPECT_EQ(write(start[1].write, "g", 1), 1);
  const char other = awaitByte(reports[1].read);
  EXPECT_TRUE(other == 'b' || other == 'w') << "writer 1 met the lock or wrote past it";
  EXPECT_EQ(write(resume.write, "g", 1), 1);
  for (pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(other, 'b') << "writer 1 waited for the lock writer 0 held from its group's start";
  const Outcome out = outcomeOf(path);
  EXPECT_EQ(out.kept, out.expected) << "completions kept";
  EXPECT_EQ(out.playTime, std::to_string(out.playTimeSum)) << "play_time1 against the sum of its completions";
  EXPECT_EQ(out.hints, std::to_string(out.hintSum)) << "hints_count1 against its completions with a hint";
  // The shared level keeps the better record, whoever saved last.
  RawDb raw(path);
  EXPECT_EQ(raw.value("Level_1000_min_move"), std::string("9"));
  EXPECT_EQ(raw.value("Level_1000_time"), std::string("50"));
}

// Ten completions saved by an earlier run, and their play time.
int64_t saveEarlierRun(MemoryFiles& files) {
  PuzzleBase earlier(&files);
  FreshStore::initWithoutCatalogue(earlier);
  int64_t playTime = 0;
  for (int i = 0; i < 10; ++i) {
    FreshStore::save(earlier, i, 2, 10, 20 + i, false);
    playTime += 20 + i;
  }
  return playTime;
}

TEST_F(FreshStore, ALockHeldAcrossStartUpHoldsTheReadUpAndLosesNothing) {
  const int64_t earlier = saveEarlierRun(files);
  std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
  reopen();
  RawDb other(path);
  ASSERT_TRUE(other.exec("begin exclusive"));  // not even a read gets past it
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    other.exec("commit");
  });
  PuzzleBase base(&files);
  initWithoutCatalogue(base);
  release.join();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(apprentice[i].stars, 2) << i;
    EXPECT_TRUE(apprentice[i].complete) << i;
  }
  EXPECT_EQ(base.packs[0].playTime, earlier);
  save(base, 10, 3, 12, 61, false);
  EXPECT_EQ(RawDb(path).value("play_time1"), std::to_string(earlier + 61));
}

// A lock nobody lets go of: the read gives up on it once, not once for each
// of 48,774 keys (at the busy timeout each, that would take the test past
// ctest's time limit), and the game starts with a fresh player's progress.
// Progress it could not read is never written over: once the lock is gone,
// a completion, the current level and the hint total are still not saved.
TEST_F(FreshStore, ALockHeldPastTheTimeoutAtStartUpGivesDefaultsAndTheFileIsNeverWritten) {
  const int64_t earlier = saveEarlierRun(files);
  sqliteDB::Share()->setIntegerForKey("currentLevel", 151);
  std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
  ShortBusyTimeout brief;
  reopen();
  RawDb other(path);
  ASSERT_TRUE(other.exec("begin exclusive"));
  PuzzleBase base(&files);
  ::testing::internal::CaptureStderr();
  base.init();
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("cannot read the saved progress in " + path + " (database is locked); the file is kept "
                        "unchanged and nothing is saved this run"),
            std::string::npos)
      << logged;
  EXPECT_EQ(apprentice[0].stars, 0);
  EXPECT_EQ(base.packs[0].playTime, 0);
  ASSERT_TRUE(other.exec("commit"));
  ::testing::internal::CaptureStderr();
  save(base, 10, 3, 12, 61, false);
  base.saveCurrentLevel(1);
  base.addToTotalHint(-1);
  ::testing::internal::GetCapturedStderr();
  RawDb raw(path);
  EXPECT_EQ(raw.value("play_time1"), std::to_string(earlier));
  EXPECT_EQ(raw.value("Level_1_stars"), std::string("2"));
  EXPECT_EQ(raw.value("Level_11_stars"), std::nullopt);
  EXPECT_EQ(raw.value("currentLevel"), std::string("151"));
  EXPECT_EQ(raw.value("hint"), std::nullopt);
}

}  // namespace
