// A process killed while it saves completions: the database still opens, and
// holds every completion that finished and no half of any other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "core/puzzle_base.h"
#include "tests/catalogue/fresh_store.h"
#include "tests/storage/raw_db.h"

// Completion i of the loop: level index i of pack 0, every other one with a hint.
static int starsOf(int i) { return i % 3 + 1; }
static int movesOf(int i) { return 10 + i; }
static int timeOf(int i) { return 100 + i; }
static bool hintOf(int i) { return i % 2 == 1; }

// Saves completions until killed, writing each finished index to `report`.
[[noreturn]] static void saveUntilKilled(const std::string& path, int report) {
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  std::cout.setstate(std::ios::failbit);
  std::cerr.setstate(std::ios::failbit);
  MemoryFiles none;
  PuzzleBase base(&none);
  base.init();
  for (int i = 0; i < 10000; ++i) {
    base.saveCompletePuzzle(i, starsOf(i), movesOf(i), timeOf(i), hintOf(i));
    if (write(report, &i, sizeof i) != sizeof i) _exit(2);
  }
  _exit(0);
}

constexpr size_t kReports = 20;

// Runs the loop in a child on `path` and kills it `fraction` of one
// completion's time after the kReports-th report, so the kill lands inside a save.
static std::set<int> killMidway(const std::string& path, double fraction) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    close(pipeEnds[0]);
    saveUntilKilled(path, pipeEnds[1]);
  }
  close(pipeEnds[1]);
  std::set<int> finished;
  std::chrono::steady_clock::time_point first;
  for (int i; finished.size() < kReports && read(pipeEnds[0], &i, sizeof i) == sizeof i;) {
    if (finished.empty()) first = std::chrono::steady_clock::now();
    finished.insert(i);
  }
  const auto oneSave = (std::chrono::steady_clock::now() - first) / (kReports - 1);
  std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::nanoseconds>(oneSave * fraction));
  kill(child, SIGKILL);
  for (int i; read(pipeEnds[0], &i, sizeof i) == sizeof i;) finished.insert(i);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before it was killed";
  return finished;
}

TEST_F(FreshStore, AKilledSaveLoopLosesNoFinishedCompletionAndHalvesNone) {
  sqliteDB::Destroy();  // each child opens its own connection
  for (double fraction : {0.25, 0.5, 0.75}) {
    SCOPED_TRACE(fraction);
    const std::string path = folder.file("UserData-" + std::to_string(fraction) + ".db");
    const std::set<int> finished = killMidway(path, fraction);
    ASSERT_GE(finished.size(), kReports);
    RawDb raw(path);
    ASSERT_EQ(raw.text("pragma integrity_check"), "ok");
    // The completion in flight may have committed or not, but never in part.
    const int last = *finished.rbegin();
    int64_t playTime = 0;
    int hints = 0;
    for (int i = 0; i <= last + 1; ++i) {
      SCOPED_TRACE(i);
      const std::string n = std::to_string(i + 1);
      const std::optional<std::string> stars = raw.value("Level_" + n + "_stars");
      if (i <= last) {
        ASSERT_TRUE(stars) << "a finished completion was lost";
      }
      if (!stars) {
        EXPECT_FALSE(raw.value("Level_" + n + "_complete"));
        EXPECT_FALSE(raw.value("Level_" + n + "_min_move"));
        EXPECT_FALSE(raw.value("Level_" + n + "_time"));
        continue;
      }
      EXPECT_EQ(stars, std::to_string(starsOf(i)));
      EXPECT_EQ(raw.value("Level_" + n + "_complete"), "1");
      EXPECT_EQ(raw.value("Level_" + n + "_min_move"), std::to_string(movesOf(i)));
      EXPECT_EQ(raw.value("Level_" + n + "_time"), std::to_string(timeOf(i)));
      if (hintOf(i))
        ++hints;
      else
        playTime += timeOf(i);
    }
    EXPECT_FALSE(raw.value("Level_" + std::to_string(last + 3) + "_stars"));
    // The pack keys belong to the same group as the level keys they count.
    EXPECT_EQ(raw.value("hints_count1"), std::to_string(hints));
    EXPECT_EQ(raw.value("play_time1"), std::to_string(playTime));
  }
}
