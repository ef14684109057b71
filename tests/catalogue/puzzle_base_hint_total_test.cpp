// The hint total as the file holds it: a hint spent and hints obtained are
// added to it, so a second instance of the game on the same file loses none
// of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/puzzle_base.h"
#include "tests/catalogue/fresh_store.h"
#include "tests/storage/raw_db.h"
#include "text/file_source.h"

namespace {

struct Change {
  const char* what;
  int amount;
};
constexpr Change kChanges[] = {{"a hint spent", -1}, {"a pack of hints credited", 20}};

// A change counts as one for the screens that show the total.
TEST_F(FreshStore, AChangeToTheHintTotalStartsFromANewPlayersFive) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RawDb(path).exec("delete from valDB"));
    PuzzleBase base(&files);
    base.addToTotalHint(c.amount);
    EXPECT_EQ(base.getTotalHint(), PuzzleBase::kNewPlayerHints + c.amount);
    EXPECT_EQ(base.hintTotalChanges(), 1) << "a screen showing the total would not read it again";
  }
}

// Another instance holds the write lock with hints of its own added but not
// yet committed; this instance, in a second process, changes the total
// meanwhile. Its change waits for the lock and is added to what the other
// committed, instead of being written over it from what it read before.
TEST_F(FreshStore, AChangeToTheHintTotalKeepsWhatAnotherInstanceAddedMeanwhile) {
  constexpr int kBefore = 200, kOthers = 50;
  // The second process opens a connection of its own, and forks with none
  // open: SQLite's lock records must not be shared across a fork.
  sqliteDB::Destroy();
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    int go[2], ready[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(go[1]);
      close(ready[0]);
      char signal = 0;
      if (read(go[0], &signal, 1) != 1) _exit(3);
      sqliteDB::Create(path.c_str());
      PuzzleBase base(&files);
      const bool told = write(ready[1], "r", 1) == 1;
      base.addToTotalHint(c.amount);
      sqliteDB::Destroy();
      _exit(told ? 0 : 3);
    }
    close(go[0]);
    close(ready[1]);
    {
      RawDb other(path);
      ASSERT_TRUE(other.exec("pragma busy_timeout = 5000"));  // for the commit, past the child's reads
      ASSERT_TRUE(other.putText("hint", std::to_string(kBefore)));
      ASSERT_TRUE(other.exec("begin immediate"));
      ASSERT_TRUE(other.putText("hint", std::to_string(kBefore + kOthers)));
      EXPECT_EQ(write(go[1], "g", 1), 1);
      char signal = 0;
      EXPECT_EQ(read(ready[0], &signal, 1), 1);
      // Long enough for the child to read the committed total, had it read first.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_TRUE(other.exec("commit"));
    }
    close(go[1]);
    close(ready[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(RawDb(path).value("hint"), std::to_string(kBefore + kOthers + c.amount));
  }
}

// A change the file does not keep is held for the run, so no hint paid for
// is lost while the game runs: the total shows it, and the next change the
// file keeps brings it along. A file that could not be read at start-up
// keeps none, and stays as it was.
TEST_F(FreshStore, AChangeTheFileDoesNotKeepIsHeldForTheRun) {
  struct Case {
    const char* what;
    // Spoils the closed store's file; a connection it returns keeps its write lock until released.
    std::function<std::unique_ptr<RawDb>(const std::string&)> spoil;
    int total;  // the file's total, or the new player's when it cannot be read
    bool keptOnceReleased;
  };
  const Case cases[] = {
      {"another connection holds the write lock",
       [](const std::string& file) {
         auto holder = std::make_unique<RawDb>(file);
         EXPECT_TRUE(holder->exec("begin immediate"));
         return holder;
       },
       40, true},
      {"a file that is no database",
       [](const std::string& file) {
         std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
         return std::unique_ptr<RawDb>();
       },
       PuzzleBase::kNewPlayerHints, false},
  };
  ShortBusyTimeout brief;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RawDb(path).putText("hint", "40"));
    sqliteDB::Destroy();
    std::unique_ptr<RawDb> holder = c.spoil(path);
    const std::optional<std::string> before = readWholeFile(path);
    reopen();
    PuzzleBase base(&files);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(base.addToTotalHint(20)) << "a pack bought";
    EXPECT_FALSE(base.addToTotalHint(-1)) << "a hint spent";
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot save \"hint\""), std::string::npos);
    EXPECT_EQ(base.getTotalHint(), c.total + 19);
    EXPECT_EQ(base.hintTotalChanges(), 2);

    holder.reset();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(base.addToTotalHint(-1), c.keptOnceReleased);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(base.getTotalHint(), c.total + 18);
    if (c.keptOnceReleased) {
      EXPECT_EQ(RawDb(path).value("hint"), std::to_string(c.total + 18));
      EXPECT_TRUE(base.addToTotalHint(1));
      EXPECT_EQ(RawDb(path).value("hint"), std::to_string(c.total + 19)) << "what was held is added once";
    } else {
      EXPECT_EQ(readWholeFile(path), before) << "the unreadable file was changed";
    }
    sqliteDB::Destroy();
    std::filesystem::remove(path);
    reopen();
  }
}

}  // namespace
