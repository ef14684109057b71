// The store built against SQLCipher 4 (the amalgamation, as a phone build
// would use it) and the store built against Debian's SQLCipher 3 share their
// files both ways; SQLCipher 4's own defaults refuse them, which is what the
// store's format pin is for.
#include <gtest/gtest.h>

#include "storage/sqlite_db.h"
#include "tests/common/temp_folder.h"
#include "tests/storage/child_process.h"

namespace {

constexpr int kNotADatabase = 26;  // SQLITE_NOTADB

std::optional<std::string> probe(const char* program, std::vector<std::string> args) {
  args.insert(args.begin(), program);
  return runProgram(args);
}

std::optional<std::string> v4(std::vector<std::string> args) { return probe(PELMORA_PROBE_SQLCIPHER4, args); }

std::string readHere(const std::string& path, const char* key) {
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  std::string value = sqliteDB::Share()->getStringForKey(key, "<missing>");
  sqliteDB::Destroy();
  return value;
}

// Texts that cross the format as they are: a quote, UTF-8, a long one.
const std::pair<std::string, std::string> kValues[] = {
    {"Level_1_stars", "3"}, {"it's", "quote'd"}, {"name", "\xe6\x8b\xbc\xe5\x9c\x96"}, {"long", std::string(3000, 'x')}};

}  // namespace

TEST(Sqlcipher4, TheProbesLinkTheLibrariesTheyAreMeantTo) {
  const std::optional<std::string> version = v4({"version"});
  ASSERT_TRUE(version);
  EXPECT_EQ(version->substr(0, 2), "4.") << *version;
  const std::optional<std::string> debian = probe(PELMORA_PROBE_SQLCIPHER3, {"version"});
  ASSERT_TRUE(debian);
  EXPECT_EQ(debian->substr(0, 2), "3.") << *debian;
}

TEST(Sqlcipher4, ReadsAndRewritesWhatTheDebianBuildWrote) {
  TempFolder folder;
  const std::string path = folder.file("UserData.db");
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  for (const auto& [key, value] : kValues) sqliteDB::Share()->setStringForKey(key.c_str(), value.c_str());
  sqliteDB::Destroy();

  EXPECT_EQ(v4({"unpinned", path}), std::to_string(kNotADatabase) + "\n") << "SQLCipher 4's defaults read the file";
  for (const auto& [key, value] : kValues) EXPECT_EQ(v4({"read", path, key}), value + "\n") << key;

  ASSERT_TRUE(v4({"write", path, "hint", "12", "Level_1_stars", "2"}));
  EXPECT_EQ(readHere(path, "hint"), "12");
  EXPECT_EQ(readHere(path, "Level_1_stars"), "2");
  EXPECT_EQ(readHere(path, "long"), std::string(3000, 'x'));
  // Still the old format after SQLCipher 4 wrote to it.
  EXPECT_EQ(v4({"unpinned", path}), std::to_string(kNotADatabase) + "\n");
}

TEST(Sqlcipher4, WritesFilesTheDebianBuildReads) {
  TempFolder folder;
  const std::string path = folder.file("UserData.db");
  std::vector<std::string> write = {"write", path};
  for (const auto& [key, value] : kValues) write.insert(write.end(), {key, value});
  ASSERT_TRUE(v4(write));

  for (const auto& [key, value] : kValues) EXPECT_EQ(readHere(path, key.c_str()), value) << key;
  EXPECT_EQ(v4({"unpinned", path}), std::to_string(kNotADatabase) + "\n");
  EXPECT_EQ(v4({"read", path, "missing"}), "<missing>\n");
}
