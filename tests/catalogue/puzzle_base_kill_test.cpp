// A process killed while it saves completions: the database still opens, and
// holds every completion that finished and no half of any other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "core/puzzle_base.h"
#include "tests/catalogue/fresh_store.h"
#include "tests/storage/raw_db.h"

// Completion i of the loop: level index i of pack 0, every other one with a hint.
static int starsOf(int i) { return i % 3 + 1; }
static int movesOf(int i) { return 10 + i; }
static int timeOf(int i) { return 100 + i; }
static bool hintOf(int i) { return i % 2 == 1; }

// Saves completions until killed, writing each finished index to `report`.
[[noreturn]] static void saveUntilKilled(const std::string& dbPath, int report) {
  sqliteDB::Destroy();
  sqliteDB::Create(dbPath.c_str());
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

TEST_F(FreshStore, AKilledSaveLoopLosesNoFinishedCompletionAndHalvesNone) {
  sqliteDB::Destroy();  // the child opens its own connection
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    saveUntilKilled(dbPath, pipeEnds[1]);
  }
  close(pipeEnds[1]);
  std::set<int> finished;
  for (int i; finished.size() < 40 && read(pipeEnds[0], &i, sizeof i) == sizeof i;) finished.insert(i);
  kill(child, SIGKILL);
  for (int i; read(pipeEnds[0], &i, sizeof i) == sizeof i;) finished.insert(i);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before it was killed";
  ASSERT_GE(finished.size(), 40u);

  RawDb raw(dbPath);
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
