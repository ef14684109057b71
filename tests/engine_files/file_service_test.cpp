// Search paths, lookup order, the cache, reads and sizes of loose files.
#include "engine/files/file_service.h"

#include <gtest/gtest.h>

#include "tests/engine_files/temp_tree.h"

namespace {

using engine::FileService;
using testing_files::TempTree;

// Each test works in its own temporary folder, which is also the resource root. The service is one
// object for the whole process, so it is reset before and after, or search paths and cached names
// would leak between tests.
class FileServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.reset();
    files.setResourceRoot(tree.path());
  }
  void TearDown() override { files.reset(); }

  TempTree tree;
  FileService& files = FileService::shared();
};

TEST_F(FileServiceTest, SearchPathsAreFullNormalisedAndRootFirst) {
  struct Case {
    const char* added;
    std::string expected;
  };
  const std::string root = tree.path("res") + "/";
  const Case cases[] = {
      {"Data", root + "Data/"},
      {"Data/EN/", root + "Data/EN/"},
      {"./Data//TC", root + "Data/TC/"},
      {"Data/EN/../fonts", root + "Data/fonts/"},
      {"/opt/elsewhere", "/opt/elsewhere/"},
  };
  // The doubled slash and the dot must vanish, leaving the plain folder with one slash at its end.
  files.setResourceRoot(tree.path() + "//res/./");
  EXPECT_EQ(files.resourceRoot(), root);
  for (const Case& c : cases) files.addSearchPath(c.added);
  // One more than was added, because the root itself is the first entry. The loop below relies on
  // this size.
  ASSERT_EQ(files.searchPaths().size(), std::size(cases) + 1);
  EXPECT_EQ(files.searchPaths()[0], root);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(files.searchPaths()[i + 1], cases[i].expected) << cases[i].added;
  }
}

TEST_F(FileServiceTest, RelativeSearchPathsFollowANewRoot) {
  files.addSearchPath("Data");
  files.addSearchPath("/opt/elsewhere");
  // Data was added under the old root and must now point below the new one, so the service has to
  // remember the path as it was given. The absolute path stays as it is. Neither folder exists, so
  // being listed does not depend on the disk.
  files.setResourceRoot(tree.path("other"));
  const std::vector<std::string> expected = {tree.path("other/"), tree.path("other/Data/"), "/opt/elsewhere/"};
  EXPECT_EQ(files.searchPaths(), expected);
}

TEST_F(FileServiceTest, RelativeRootAndWritableFolderAreTakenFromTheWorkingFolder) {
  const std::string here = std::filesystem::current_path().string() + "/";
  files.setResourceRoot("res");
  files.setWritablePath("save");
  EXPECT_EQ(files.resourceRoot(), here + "res/");
  EXPECT_EQ(files.writablePath(), here + "save/");
  // A reset also drops the writable folder and the added search paths; what remains is the working
  // folder, as root and as the only search path.
  files.reset();
  EXPECT_EQ(files.resourceRoot(), here);
  EXPECT_EQ(files.writablePath(), here);
  EXPECT_EQ(files.searchPaths(), std::vector<std::string>{here});
}

TEST_F(FileServiceTest, NamesAreFoundInSearchPathOrder) {
  tree.write("both.txt", "root copy");
  tree.write("Data/both.txt", "data copy");
  tree.write("Data/only.txt", "data only");
  tree.write("Data/EN/strings.txt", "english");
  tree.write("Data/EN/media/click.wav", "click");
  files.addSearchPath("Data");
  files.addSearchPath("Data/EN");
  // Both copies match, and the root wins because it comes before Data in the search order.
  EXPECT_EQ(files.fullPathForFilename("both.txt"), tree.path("both.txt"));
  EXPECT_EQ(files.fullPathForFilename("only.txt"), tree.path("Data/only.txt"));
  EXPECT_EQ(files.fullPathForFilename("strings.txt"), tree.path("Data/EN/strings.txt"));
  EXPECT_EQ(files.fullPathForFilename("media/click.wav"), tree.path("Data/EN/media/click.wav"));
  EXPECT_EQ(files.getContents("both.txt"), "root copy");
  EXPECT_EQ(files.getContents("only.txt"), "data only");
}

TEST_F(FileServiceTest, MissingNamesAndFoldersAreNotFiles) {
  tree.write("Data/fonts/tc.ttf", "font");
  files.addSearchPath("Data");
  // Covers absent files, folders with and without a slash, the empty name, and a name that differs
  // from an existing file only in case.
  for (const char* name : {"missing.txt", "fonts", "fonts/", "Data", "", "ONLY.TXT", "fonts/TC.ttf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files.fullPathForFilename(name), "");
    EXPECT_FALSE(files.isFileExist(name));
    // The size of a missing file is -1 because 0 is the size of an empty one.
    EXPECT_EQ(files.getFileSize(name), -1);
    EXPECT_EQ(files.getContents(name), std::nullopt);
  }
  // The correct spelling is found, so the failures above come from the names and not from the
  // search path.
  EXPECT_TRUE(files.isFileExist("fonts/tc.ttf"));
}

TEST_F(FileServiceTest, AbsoluteNamesAreUsedAsTheyAre) {
  tree.write("elsewhere/file.bin", "abc");
  // Moves the root away from the file, so that no search path leads to it and only the absolute
  // name can.
  files.setResourceRoot(tree.path("res"));
  const std::string absolute = tree.path("elsewhere/file.bin");
  EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
  EXPECT_EQ(files.getContents(absolute), "abc");
  EXPECT_EQ(files.getFileSize(absolute), 3);
  EXPECT_EQ(files.fullPathForFilename(tree.path("elsewhere/none.bin")), "");
  // A folder is not a file under its absolute name either.
  EXPECT_EQ(files.fullPathForFilename(tree.path("elsewhere")), "");
}

TEST_F(FileServiceTest, ResolvedNamesAreCachedUntilTheSearchPathsChange) {
  tree.write("Data/level.json", "from data");
  files.addSearchPath("Data");
  // This first lookup puts the name into the cache that the next lines depend on.
  EXPECT_EQ(files.fullPathForFilename("level.json"), tree.path("Data/level.json"));
  // A file that would now win the search is not seen while the name is cached.
  tree.write("level.json", "from root");
  EXPECT_EQ(files.fullPathForFilename("level.json"), tree.path("Data/level.json"));
  EXPECT_EQ(files.getContents("level.json"), "from data");
  // Adding a search path drops the cached names even though this folder does not exist. The next
  // lookup searches afresh and finds the copy in the root, which comes before Data.
  files.addSearchPath("Data/EN");
  EXPECT_EQ(files.fullPathForFilename("level.json"), tree.path("level.json"));
  EXPECT_EQ(files.getContents("level.json"), "from root");
}

TEST_F(FileServiceTest, ACachedFileThatDisappearedIsNoLongerThere) {
  tree.write("gone.txt", "soon gone");
  // Caches the resolved name while the file still exists.
  EXPECT_TRUE(files.isFileExist("gone.txt"));
  std::filesystem::remove(tree.path("gone.txt"));
  // The cached path is not proof that the file is there; the disk has to be asked again, or a
  // deleted file would still be reported.
  EXPECT_FALSE(files.isFileExist("gone.txt"));
  EXPECT_EQ(files.getFileSize("gone.txt"), -1);
  EXPECT_EQ(files.getContents("gone.txt"), std::nullopt);
}

TEST_F(FileServiceTest, ContentsAreTheExactBytes) {
  // The length 9 is given because the text holds a zero byte that would otherwise end it. The
  // line-end bytes would show a read in text mode, and the long tail a read that stops early.
  const std::string bytes = std::string("PNG\0\r\n\x1a\n\xff", 9) + std::string(100000, 'z');
  tree.write("image.png", bytes);
  tree.write("empty.txt", "");
  EXPECT_EQ(files.getContents("image.png"), bytes);
  EXPECT_EQ(files.getFileSize("image.png"), static_cast<long>(bytes.size()));
  // An empty file gives an empty string, which is different from the nullopt of a missing one.
  EXPECT_EQ(files.getContents("empty.txt"), "");
  EXPECT_EQ(files.getFileSize("empty.txt"), 0);
}

}  // namespace
