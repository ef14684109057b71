/*
 * Runs FolderFiles against real files in a temporary folder: folders are searched in the order
 * given, names are resolved to paths, and contents come back byte for byte. A separate test swaps
 * the default source for such an object and back.
 */
#include "text/file_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Two folders under a fresh temporary folder, removed at the end.
class FolderFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "first");
    fs::create_directories(root / "second");
  }
  // Binary mode keeps "\r\n" untranslated, and the temporary stream closes at the end of the
  // statement, so a following read sees the whole text.
  void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // One folder is passed without a trailing slash and one with it, so joining must cope with both.
  FolderFiles files() { return FolderFiles({(root / "first").string(), (root / "second").string() + "/"}); }
  // Must stay declared before root, whose initializer calls folder.path().
  TempFolder folder;
  fs::path root = folder.path();
};

TEST_F(FolderFilesTest, ReadsTheFirstFolderThatHoldsTheName) {
  write(root / "second" / "a.txt", "second");
  FolderFiles source = files();
  EXPECT_EQ(source.read("a.txt"), "second");
  write(root / "first" / "a.txt", std::string("fir\0st\r\n", 8));
  EXPECT_EQ(source.read("a.txt"), std::string("fir\0st\r\n", 8));  // bytes as they are
  EXPECT_EQ(source.fullPathFor("a.txt"), (root / "first" / "a.txt").string());
}

TEST_F(FolderFilesTest, AFolderIsNoFile) {
  fs::create_directories(root / "first" / "String.txt");
  write(root / "second" / "String.txt", "k=v\n");
  FolderFiles source = files();
  EXPECT_EQ(source.read("String.txt"), "k=v\n");
  EXPECT_EQ(source.read("first"), std::nullopt);
}

TEST_F(FolderFilesTest, MissingAndEmptyNames) {
  write(root / "first" / "empty.txt", "");
  FolderFiles source = files();
  EXPECT_EQ(source.read("empty.txt"), "");  // an empty file is still a file
  EXPECT_EQ(source.read("missing.txt"), std::nullopt);
  EXPECT_EQ(source.fullPathFor(""), "");
  EXPECT_EQ(source.read(""), std::nullopt);
}

TEST_F(FolderFilesTest, AbsoluteNamesAreUsedAsTheyAre) {
  write(root / "elsewhere.txt", "x");
  FolderFiles source = files();
  EXPECT_EQ(source.read((root / "elsewhere.txt").string()), "x");
}

TEST_F(FolderFilesTest, DefaultSourceCanBeReplacedAndRestored) {
  write(root / "first" / "only_here.txt", "here");
  FolderFiles source = files();
  setDefaultFileSource(&source);
  EXPECT_EQ(defaultFileSource().read("only_here.txt"), "here");
  // The default still points at the local source, so it must be reset before the test returns.
  setDefaultFileSource(nullptr);
  EXPECT_EQ(defaultFileSource().read("only_here.txt"), std::nullopt);
}

}  // namespace
