// Whole writes: the new bytes or the old file, never half of either, no
// temporary file left behind, and a new file's mode as the umask makes it.
#include "engine/files/whole_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/common/temp_folder.h"
#include "text/file_source.h"

namespace {

// Writes through writeWholeFile into fresh temporary folders, then checks the result, the target
// itself and what else the folder holds. The listing matters as much as the contents: a temporary
// file left beside the target makes onlyEntryIs, or the final count of entries, fail.
bool onlyEntryIs(const TempFolder& folder, const std::string& name) {
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++entries;
    if (entry.path().filename() != name) return false;
  }
  return entries == 1;
}

TEST(WholeWrite, ANewFileTakesTheModeTheUmaskGives) {
  for (const mode_t mask : {mode_t(022), mode_t(077)}) {
    TempFolder folder;
    // The umask belongs to the whole process, so the old one is put back straight after the write,
    // before a failing ASSERT could return early.
    const mode_t before = ::umask(mask);
    const engine::WriteResult written = engine::writeWholeFile(folder.file("shot.png"), "bytes");
    ::umask(before);
    ASSERT_TRUE(written.ok) << written.error;
    struct stat status {};
    ASSERT_EQ(::stat(folder.file("shot.png").c_str(), &status), 0);
    // Mask 022 must give 0644 and mask 077 must give 0600.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    EXPECT_TRUE(onlyEntryIs(folder, "shot.png"));
  }
}

TEST(WholeWrite, ReplacesTheWholeFileOrLeavesItAsItWas) {
  TempFolder folder;
  const std::string path = folder.file("dump.txt");
  ASSERT_TRUE(engine::writeWholeFile(path, "a longer first text").ok);
  // The second text is shorter, so bytes left over from the first would show up after it.
  ASSERT_TRUE(engine::writeWholeFile(path, "short").ok);
  EXPECT_EQ(readWholeFile(path), "short");
  EXPECT_TRUE(onlyEntryIs(folder, "dump.txt"));

  std::filesystem::create_directory(folder.file("taken"));
  const engine::WriteResult onFolder = engine::writeWholeFile(folder.file("taken"), "x");
  EXPECT_FALSE(onFolder.ok);
  // rfind with position 0 matches only at the start; the system's own reason after the colon is
  // left open.
  EXPECT_EQ(onFolder.error.rfind("cannot write " + folder.file("taken") + ": ", 0), 0u) << onFolder.error;
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken")));

  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  const engine::WriteResult onPipe = engine::writeWholeFile(folder.file("pipe"), "x");
  EXPECT_FALSE(onPipe.ok);
  EXPECT_EQ(onPipe.error, "cannot write " + folder.file("pipe") + ": not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe")));

  const engine::WriteResult nowhere = engine::writeWholeFile(folder.file("missing/dump.txt"), "x");
  EXPECT_FALSE(nowhere.ok);
  EXPECT_NE(nowhere.error.find("No such file or directory"), std::string::npos) << nowhere.error;
  // Still three entries, so the failed writes neither left a temporary file nor created the folder
  // "missing".
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);  // dump.txt, taken, pipe
}

}  // namespace
