// Mounting ZIP archives made by the standard zip tool (traditional encryption with
// -P) and finding and reading their entries through the file service.
#include <gtest/gtest.h>

#include "engine/files/file_service.h"
#include "tests/engine_files/temp_tree.h"

namespace {

using engine::FileService;
using testing_files::allLogText;
using testing_files::TempTree;

// Placed between single quotes on the shell command line, so it must not contain a single quote
// itself.
constexpr const char* kPassword = "Qw3!rT7$yU1#";

// Keeps three folders apart: res is the resource root, save the writable folder, and staging,
// outside both, holds the files to be zipped. makeArchive builds each archive with the zip tool,
// and the tests then mount it through the shared file service, which is reset around every test.
class ZipResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.reset();
    files.setResourceRoot(tree.path("res"));
    files.setWritablePath(tree.path("save"));
    // Must exist before an archive is mounted by copying, as mounting fails when the writable
    // folder is missing.
    std::filesystem::create_directories(tree.path("save"));
  }
  void TearDown() override { files.reset(); }

  // Writes the files under res/, zips them into res/<archive> and removes the loose copies.
  void makeArchive(const std::string& archive, const std::string& password,
                   std::initializer_list<std::pair<std::string, std::string>> entries, bool stored = false) {
    for (const auto& [name, contents] : entries) tree.write("staging/" + name, contents);
    // Running inside staging makes the entry names relative, such as fonts/tc.ttf. -X leaves out
    // extra file attributes, which keeps the headers at the fixed length that flipDataByte counts
    // on. -r also adds entries for the folders themselves.
    std::string command = "cd '" + tree.path("staging") + "' && zip -q -X -r";
    if (stored) command += " -0";
    if (!password.empty()) command += " -P '" + password + "'";
    // The archive needs its full path because the command runs in another folder.
    command += " '" + tree.path("res/" + archive) + "' .";
    // zip does not create missing parent folders, and res may not exist yet.
    std::filesystem::create_directories(std::filesystem::path(tree.path("res/" + archive)).parent_path());
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Leaves the archive as the only source of the contents and keeps these files out of the next
    // archive.
    std::filesystem::remove_all(tree.path("staging"));
  }

  TempTree tree;
  FileService& files = FileService::shared();
};

TEST_F(ZipResourceTest, EncryptedEntriesReadWholeStoredAndDeflated) {
  // Equal bytes shrink to a fraction when deflated, so the packed size and the real size are far
  // apart and cannot be confused unnoticed.
  const std::string text(20000, 'a');
  const std::string binary = std::string("\0\x01\xfe\xff", 4) + "tail";
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "deflated");
    // Unmounts the archive of the first pass; otherwise its entries of the same names could answer
    // for the second.
    files.reset();
    files.setResourceRoot(tree.path("res"));
    const std::string archive = stored ? "stored.zip" : "deflated.zip";
    makeArchive(archive, kPassword, {{"fonts/tc.ttf", binary}, {"Level/puzzles.json", text}, {"empty.txt", ""}},
                stored);
    ASSERT_TRUE(files.addZipResource(archive.c_str(), kPassword, true));
    // An entry resolves to its name in the archive, not to a path on the disk.
    EXPECT_EQ(files.fullPathForFilename("fonts/tc.ttf"), "fonts/tc.ttf");
    EXPECT_EQ(files.getContents("fonts/tc.ttf"), binary);
    EXPECT_EQ(files.getContents("Level/puzzles.json"), text);
    EXPECT_EQ(files.getFileSize("Level/puzzles.json"), 20000);
    EXPECT_EQ(files.getContents("empty.txt"), "");
    EXPECT_EQ(files.getFileSize("empty.txt"), 0);
    EXPECT_TRUE(files.isFileExist("fonts/tc.ttf"));
    // The archive holds an entry for this folder, but a folder is not a file, with or without the
    // slash.
    EXPECT_FALSE(files.isFileExist("fonts"));
    EXPECT_FALSE(files.isFileExist("fonts/"));
  }
}

TEST_F(ZipResourceTest, AWrongOrMissingPasswordReadsNothingAndIsNeverLogged) {
  makeArchive("Resources.zip", kPassword, {{"a.txt", "secret text"}, {"b.bin", std::string(5000, 'b')}});
  const char* wrong = "Wr0ng!Passw0";
  // The cast gives the list a single element type; a bare nullptr beside the strings would not
  // compile.
  for (const char* password : {wrong, static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(password ? password : "null");
    files.reset();
    files.setResourceRoot(tree.path("res"));
    // The directory is not encrypted, so mounting works; the entries do not open.
    ASSERT_TRUE(files.addZipResource("Resources.zip", password, true));
    EXPECT_TRUE(files.isFileExist("a.txt"));
    // The traditional encryption checks a password against a single byte, so a wrong one slips
    // through about once in 256 times. The checksum must then still refuse the data.
    EXPECT_EQ(files.getContents("a.txt"), std::nullopt);
    EXPECT_EQ(files.getContents("b.bin"), std::nullopt);
    EXPECT_NE(allLogText().find("a.txt"), std::string::npos);
  }
  // Mounted on top of the earlier mount with the empty password, and the newer mount is the one
  // that answers.
  ASSERT_TRUE(files.addZipResource("Resources.zip", kPassword, true));
  EXPECT_EQ(files.getContents("a.txt"), "secret text");
  // The log is not cleared between the passes, so this covers the failed attempts as well as the
  // good one.
  EXPECT_EQ(allLogText().find(kPassword), std::string::npos);
  EXPECT_EQ(allLogText().find(wrong), std::string::npos);
}

TEST_F(ZipResourceTest, PlainEntriesReadWithOrWithoutAPassword) {
  makeArchive("plain.zip", "", {{"a.txt", "plain"}});
  // Adding to the archive without -P leaves a mix of encrypted and plain entries.
  makeArchive("mixed.zip", kPassword, {{"locked.txt", "locked"}});
  tree.write("res/open.txt", "open");
  // zip runs at the top of the tree, so the entry is called res/open.txt, and the empty password
  // leaves out -P.
  tree.zip("res/mixed.zip", "", {"res/open.txt"});
  std::filesystem::remove(tree.path("res/open.txt"));

  ASSERT_TRUE(files.addZipResource("plain.zip", nullptr, true));
  EXPECT_EQ(files.getContents("a.txt"), "plain");
  // Encryption is marked for each entry, so the password given here must not be applied to the
  // plain one.
  ASSERT_TRUE(files.addZipResource("mixed.zip", kPassword, true));
  EXPECT_EQ(files.getContents("locked.txt"), "locked");
  EXPECT_EQ(files.getContents("res/open.txt"), "open");
}

TEST_F(ZipResourceTest, BadArchivesFailAndMountNothing) {
  makeArchive("good.zip", kPassword, {{"a.txt", "from archive"}});
  const std::string good = tree.read("res/good.zip");
  tree.write("res/empty.zip", "");
  tree.write("res/text.zip", "this is not a zip archive at all, only text");
  // A ZIP file has its directory at the end, so half a file has lost the part that mounting needs.
  tree.write("res/truncated.zip", good.substr(0, good.size() / 2));
  std::filesystem::create_directories(tree.path("res/folder.zip"));
  // Has the same name as the entry in the archive. Entries win over loose files, so reading the
  // loose text shows that nothing was mounted.
  tree.write("res/a.txt", "loose");
  for (bool inMemory : {true, false}) {
    for (const char* name : {"empty.zip", "text.zip", "truncated.zip", "folder.zip", "missing.zip"}) {
      SCOPED_TRACE(std::string(name) + (inMemory ? " in memory" : " copied"));
      // Each name comes up twice, once for each way of mounting, so the log is cleared to make
      // sure the line found belongs to this attempt.
      testing_files::logLines().clear();
      EXPECT_FALSE(files.addZipResource(name, kPassword, inMemory));
      EXPECT_NE(allLogText().find(name), std::string::npos) << allLogText();
      EXPECT_EQ(files.getContents("a.txt"), "loose");
    }
  }
  // A null name is refused like a bad archive.
  EXPECT_FALSE(files.addZipResource(nullptr, kPassword, true));
  EXPECT_EQ(files.getContents("a.txt"), "loose");
  EXPECT_EQ(allLogText().find(kPassword), std::string::npos);
}

TEST_F(ZipResourceTest, EntriesShadowLooseFiles) {
  makeArchive("Resources.zip", kPassword, {{"Data/media/click.wav", "archive click"}});
  tree.write("res/Data/media/click.wav", "loose click");
  tree.write("res/Data/media/cart.wav", "loose cart");
  files.addSearchPath("Data");
  // Also caches the loose path, which the mount below has to make invalid.
  EXPECT_EQ(files.getContents("media/click.wav"), "loose click");  // before mounting
  ASSERT_TRUE(files.addZipResource("Resources.zip", kPassword, true));
  // Mounting empties the cache, so the entry wins over the name resolved before.
  EXPECT_EQ(files.fullPathForFilename("media/click.wav"), "Data/media/click.wav");
  EXPECT_EQ(files.getContents("media/click.wav"), "archive click");
  // The root is a search path too, so the full entry name leads to the same entry as the short
  // one.
  EXPECT_EQ(files.getContents("Data/media/click.wav"), "archive click");
  // The entry has 13 bytes and the loose file 11, so the size tells which of the two was measured.
  EXPECT_EQ(files.getFileSize("media/click.wav"), 13);
  // This name has no entry in the archive, so the search falls back to the loose file.
  EXPECT_EQ(files.fullPathForFilename("media/cart.wav"), tree.path("res/Data/media/cart.wav"));
  EXPECT_EQ(files.getContents("media/cart.wav"), "loose cart");
}

TEST_F(ZipResourceTest, CandidatesFollowTheSearchPathsInOrder) {
  makeArchive("Resources.zip", kPassword,
              {{"root.txt", "root"},
               {"Data/both.txt", "data"},
               {"Data/EN/both.txt", "english"},
               {"Data/EN/only.txt", "english only"},
               {"Data/EN/media/solved.mp3", "solved"}});
  files.addSearchPath("Data");
  files.addSearchPath("Data/EN");
  files.addSearchPath(tree.path("outside"));  // not under the root: its candidates name no entry
  ASSERT_TRUE(files.addZipResource("Resources.zip", kPassword, true));
  struct Case {
    const char* name;
    const char* resolved;
  };
  // Each name is tried behind each search path, relative to the root. both.txt exists in Data and
  // in Data/EN, and Data wins as it was added first; EN/only.txt is found as Data plus the name.
  // Wrong case and folder names give an empty result.
  const Case cases[] = {
      {"root.txt", "root.txt"},
      {"both.txt", "Data/both.txt"},
      {"only.txt", "Data/EN/only.txt"},
      {"EN/only.txt", "Data/EN/only.txt"},
      {"media/solved.mp3", "Data/EN/media/solved.mp3"},
      {"Only.txt", ""},
      {"media", ""},
      {"EN/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(files.fullPathForFilename(c.name), c.resolved) << c.name;
}

TEST_F(ZipResourceTest, TheMostRecentlyMountedArchiveWins) {
  makeArchive("first.zip", kPassword, {{"shared.txt", "first"}, {"one.txt", "only in first"}});
  // Has a password of its own, so each mounted archive must keep the one it was mounted with.
  makeArchive("second.zip", "0ther!Pass#9", {{"shared.txt", "second"}});
  ASSERT_TRUE(files.addZipResource("first.zip", kPassword, true));
  EXPECT_EQ(files.getContents("shared.txt"), "first");
  ASSERT_TRUE(files.addZipResource("second.zip", "0ther!Pass#9", true));
  EXPECT_EQ(files.getContents("shared.txt"), "second");
  // The second archive has no such entry, so the search goes on to the first, which stays mounted
  // and is still read with its own password.
  EXPECT_EQ(files.getContents("one.txt"), "only in first");
}

TEST_F(ZipResourceTest, InMemoryArchivesNeedTheFileOnlyToMount) {
  makeArchive("packs/Resources.zip", kPassword, {{"a.txt", "kept in memory"}});
  // The archive is itself looked up through the search paths, so its bare name is enough to find
  // it in packs.
  files.addSearchPath("packs");
  ASSERT_TRUE(files.addZipResource("Resources.zip", kPassword, true));
  std::filesystem::remove(tree.path("res/packs/Resources.zip"));
  EXPECT_EQ(files.getContents("a.txt"), "kept in memory");
  // Mounting in memory must leave no copy in the writable folder.
  EXPECT_FALSE(std::filesystem::exists(tree.path("save/Resources.zip")));
}

TEST_F(ZipResourceTest, WithoutMemoryTheArchiveIsCopiedIntoTheWritableFolder) {
  makeArchive("packs/Resources.zip", kPassword, {{"a.txt", "read from the copy"}});
  const std::string original = tree.read("res/packs/Resources.zip");
  tree.write("save/Resources.zip", "an older copy, overwritten");
  // The copy takes only the last part of the name, so packs/Resources.zip becomes Resources.zip in
  // the writable folder.
  ASSERT_TRUE(files.addZipResource("packs/Resources.zip", kPassword, false));
  EXPECT_EQ(tree.read("save/Resources.zip"), original);
  // With the original gone, the contents can only come from the copy.
  std::filesystem::remove(tree.path("res/packs/Resources.zip"));
  EXPECT_EQ(files.getContents("a.txt"), "read from the copy");
  // Mounting the copy itself (an absolute name in the writable folder) leaves it intact.
  ASSERT_TRUE(files.addZipResource(tree.path("save/Resources.zip").c_str(), kPassword, false));
  // Source and target are the same file here; opening the target for writing first would have
  // emptied the source.
  EXPECT_EQ(tree.read("save/Resources.zip"), original);
}

TEST_F(ZipResourceTest, WithoutAWritableFolderNothingIsMounted) {
  makeArchive("Resources.zip", kPassword, {{"a.txt", "archive"}});
  // The folder does not exist, and the service is expected to fail and not to create it.
  files.setWritablePath(tree.path("no/such/folder"));
  EXPECT_FALSE(files.addZipResource("Resources.zip", kPassword, false));
  // The loose copy was removed when the archive was built, so the name could only be found through
  // a mount.
  EXPECT_FALSE(files.isFileExist("a.txt"));
}

// Offsets into the single-entry archives below: the local header (30 bytes + the
// 5-byte name), then for encrypted entries a 12-byte header, then the data.
void flipDataByte(std::string& bytes, bool encrypted) { bytes[30 + 5 + (encrypted ? 12 : 0) + 10] ^= 0x20; }

// Both the local and the central header state the uncompressed size; make it 1 GiB.
void claimHugeSize(std::string& bytes, bool) {
  // The uncompressed size is 22 bytes into the local header and 24 into the central one. Both are
  // changed, so that they still agree with each other.
  for (const auto& [signature, offset] : {std::pair{std::string("PK\3\4"), 22}, std::pair{std::string("PK\1\2"), 24}}) {
    const size_t header = bytes.find(signature);
    ASSERT_NE(header, std::string::npos);
    // Lowest byte first, 00 00 00 40 is 0x40000000, or 1073741824. The length 4 is given because
    // the text begins with zero bytes.
    bytes.replace(header + offset, 4, std::string("\0\0\0\x40", 4));
  }
}

TEST_F(ZipResourceTest, DamagedEntriesAreNotReturned) {
  struct Case {
    const char* what;
    void (*damage)(std::string&, bool);
    bool encrypted;
    bool stored;
    const char* logged;
  };
  // A stored entry has equal packed and unpacked sizes, so a false size shows up as inconsistent
  // from the headers alone. For a deflated entry the two may differ, and the lie shows only when
  // the data ends after 3000 bytes, which is logged as a wrong length.
  const Case cases[] = {
      {"a flipped data byte", flipDataByte, false, true, "CRC"},
      {"a flipped encrypted data byte", flipDataByte, true, true, "CRC"},
      {"a stored size that differs from the data", claimHugeSize, false, true, "inconsistent"},
      {"a stated size far beyond the inflated data", claimHugeSize, false, false, "length"},
      {"an encrypted stated size far beyond the inflated data", claimHugeSize, true, false, "length"},
  };
  const std::string payload(3000, 'q');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.reset();
    files.setResourceRoot(tree.path("res"));
    testing_files::logLines().clear();
    makeArchive("damaged.zip", c.encrypted ? kPassword : "", {{"a.txt", payload}}, c.stored);
    std::string bytes = tree.read("res/damaged.zip");
    // flipDataByte changes byte 45 of a plain archive and byte 57 of an encrypted one; both are
    // the eleventh byte of the 3000 in the payload, so the headers stay intact.
    c.damage(bytes, c.encrypted);
    tree.write("res/damaged.zip", bytes);
    // Mounting still succeeds, since the damage has to be noticed when the entry is read.
    ASSERT_TRUE(files.addZipResource("damaged.zip", c.encrypted ? kPassword : nullptr, true));
    EXPECT_EQ(files.getContents("a.txt"), std::nullopt);
    EXPECT_NE(allLogText().find(c.logged), std::string::npos) << allLogText();
    // Otherwise the next pass would have zip update this damaged archive and not build a new one.
    std::filesystem::remove(tree.path("res/damaged.zip"));
  }
}

}  // namespace
