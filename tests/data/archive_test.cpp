// The resource archive: every file the game names is in it under its exact entry
// name, every entry is encrypted and reads back as its source, and the standard
// unzip tool opens it with the build's password.
#include <gtest/gtest.h>

#include <map>

#include "data_set_paths.h"
#include "engine/files/file_service.h"
#include "engine/render/sprite.h"
#include "tests/data/data_set.h"

namespace {

const std::string kArchive = std::string(kResourceDir) + "/Resources.zip";

// Entry names as the file service forms them: the "Data" search path, then the
// folder and file of the name the game asks for.
const char* const kNamedEntries[] = {
    "Data/horizzontal_2.png", "Data/horizzontal_3.png", "Data/vertical_2.png", "Data/vertical_3.png",
    "Data/pelmora.png", "Data/gold0015.png", "Data/gold0016.png", "Data/gold0017.png", "Data/gold0018.png",
    "Data/gold0019.png", "Data/gold0020.png", "Data/gold0021.png", "Data/gold0022.png", "Data/gold0023.png",
    "Data/gold0024.png", "Data/gold0025.png", "Data/gold0026.png", "Data/gold0027.png", "Data/gold0028.png",
    "Data/gold0029.png", "Data/game_bg.png", "Data/game_bg2.png", "Data/btn_hint.png", "Data/btn_undo.png",
    "Data/btn_restart.png", "Data/btn_exit.png", "Data/btn_sfx_on.png", "Data/btn_sfx_off.png",
    "Data/hintguide_right.png", "Data/star1.png", "Data/star2.png", "Data/stars.plist",
    "Data/verolith_logo.png", "Data/main_bg.png", "Data/main_char.png", "Data/game_logo.png",
    "Data/btn_play.png", "Data/btn_moregame.png", "Data/box_bound.png", "Data/vr_slider_bg.png",
    "Data/vr_slider.png", "Data/particle.png", "Data/icon_locker.png", "Data/bar_empty.png",
    "Data/bar_full.png", "Data/btn_navleft.png", "Data/btn_navright.png", "Data/msg_bound.png",
    "Data/msg_char_easy.png", "Data/msg_char_normal.png", "Data/msg_char_hard.png",
    "Data/but_play_small.png", "Data/icon_hint.png", "Data/spinner.png", "Data/msg_box.png",
    "Data/hand_point.png", "Data/focus_point.png", "Data/media/click.wav", "Data/media/cart.wav",
    "Data/media/solved.mp3", "Data/media/coin_sound.mp3", "Data/media/main_theme.mp3",
    "Data/StringEN.txt", "Data/StringTC.txt",
};

// entry name -> source file, from the packing list the build wrote.
std::map<std::string, std::string> manifestEntries() {
  // A manifest that cannot be read gives an empty map, not an error, so a caller has to reject an
  // empty result itself.
  std::map<std::string, std::string> entries;
  std::istringstream lines(readWholeFile(kManifest).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    // Splits at the first tab: the entry name comes before it, the source path after it. Lines
    // without a tab are skipped.
    if (tab != std::string::npos) entries[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return entries;
}

TEST(ResourceArchive, HoldsEveryNamedFileUnderItsExactName) {
  TestArchive archive(kArchive, kArchivePassword);
  // has answers false for an archive that did not open, so without this stop a wrong path would
  // show up as every entry missing.
  ASSERT_TRUE(archive.isOpen()) << kArchive;
  for (const char* entry : kNamedEntries) EXPECT_TRUE(archive.has(entry)) << entry;
}

// The game asks for these by plain name and the engine finds them in the mounted archive.
TEST(ResourceArchive, EveryNamedImageLoadsInTheEngine) {
  engine::FileService& files = engine::FileService::shared();
  // The file service is one shared object, so search paths and archives left by other code are
  // cleared first, and this test's own are cleared at the end.
  files.reset();
  files.setResourceRoot(kResourceDir);
  files.addSearchPath("Data");
  ASSERT_TRUE(files.addZipResource("Resources.zip", kArchivePassword, true));
  for (const std::string entry : kNamedEntries) {
    if (!entry.ends_with(".png")) continue;
    // The search path added above supplies the folder, so "Data/star1.png" is requested as
    // "star1.png".
    const std::string name = entry.substr(std::string("Data/").size());
    engine::Sprite* sprite = engine::Sprite::create(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_GT(sprite->getContentSize().width, 0) << name;
    EXPECT_GT(sprite->getContentSize().height, 0) << name;
  }
  EXPECT_TRUE(files.getContents("fonts/tc.ttf")) << "the loose font";
  files.reset();
}

TEST(ResourceArchive, HoldsTheLevelCatalogue) {
  // The catalogue lies outside the Data folder and is not in kNamedEntries, so it needs its own
  // check.
  TestArchive archive(kArchive, kArchivePassword);
  EXPECT_TRUE(archive.has("Level/puzzles.json"));
}

TEST(ResourceArchive, EveryEntryReadsBackAsItsSource) {
  const auto entries = manifestEntries();
  // With an empty manifest the loop below would compare nothing.
  ASSERT_FALSE(entries.empty()) << kManifest;
  TestArchive archive(kArchive, kArchivePassword);
  // Equal counts, together with each manifest name being readable below, mean that the archive
  // holds nothing the manifest does not list.
  EXPECT_EQ(archive.names().size(), entries.size());
  for (const auto& [name, source] : entries) {
    const auto packed = archive.read(name);
    ASSERT_TRUE(packed) << name;
    // Compared inside EXPECT_TRUE so that a mismatch prints the two names and not the binary
    // contents, as EXPECT_EQ would.
    EXPECT_TRUE(*packed == readWholeFile(source).value_or("")) << name << " differs from " << source;
  }
}

TEST(ResourceArchive, EntriesAreEncrypted) {
  // An empty password makes TestArchive set none at all, which is a different case from setting a
  // wrong one.
  TestArchive without(kArchive, "");
  TestArchive wrong(kArchive, "not-the-pass");
  for (const char* entry : {"Data/StringEN.txt", "Data/btn_play.png", "Data/media/click.wav"}) {
    EXPECT_FALSE(without.read(entry)) << entry << " reads without a password";
    EXPECT_FALSE(wrong.read(entry)) << entry << " reads with a wrong password";
  }
}

TEST(ResourceArchive, StandardUnzipReadsAnEntryWithThePassword) {
  const std::string source = std::string(kStringsDir) + "/StringTC.txt";
  // With -p, unzip writes just the entry's bytes to standard output, so the output can be compared
  // directly with the source file.
  const RunResult unzip = runProgram({"unzip", "-p", "-P", kArchivePassword, kArchive, "Data/StringTC.txt"});
  ASSERT_EQ(unzip.status, 0);
  // The fallback text keeps a missing source from matching an empty output.
  EXPECT_TRUE(unzip.output == readWholeFile(source).value_or("<missing source>"));
  const RunResult wrong = runProgram({"unzip", "-p", "-P", "not-the-pass", kArchive, "Data/StringTC.txt"});
  EXPECT_NE(wrong.status, 0);
  EXPECT_NE(wrong.output, unzip.output);
}

TEST(ResourceArchive, FontStaysLooseBesideIt) {
  const auto font = readWholeFile(std::string(kResourceDir) + "/fonts/tc.ttf");
  ASSERT_TRUE(font);
  const std::string magic = font->substr(0, 4);
  // The explicit length 4 is needed because the tag begins with a zero byte, where a plain C
  // string would end.
  EXPECT_TRUE(magic == std::string("\0\1\0\0", 4) || magic == "true") << "not a TrueType font";
  TestArchive archive(kArchive, kArchivePassword);
  EXPECT_FALSE(archive.has("fonts/tc.ttf"));
}

}  // namespace
