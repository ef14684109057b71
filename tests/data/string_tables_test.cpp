// Both string tables, read with the game's own reader: every key the game asks for
// is defined in both, the two define the same keys, every printf format has exactly
// the conversions its caller passes, and the font has a glyph for every character.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data_set_paths.h"
#include "tests/data/data_set.h"
#include "text/checked_format.h"
#include "text/string_table.h"

namespace {

using enum FormatArg;

// One row per key the game looks up. The address in name matters as well as its letters, because
// the lookup test compares that pointer with what GetString returns.
struct Key {
  const char* name;
  // The array behind the list lives as long as the Key it initialises, which for the static table
  // below is the whole run. A Key copied out of a shorter-lived one would be left pointing at a
  // dead array.
  std::initializer_list<FormatArg> args;  // the conversions the caller passes; none for plain text
};

// A key added to the game needs a row here, with its arguments in the order the caller passes
// them. Without one, only the comparison of the two tables sees it, and its conversions go
// unchecked.
const Key kKeys[] = {
    {"move_label", {Int}},
    {"level_label", {Int}},
    {"record_label1", {Int}},
    {"record_label2", {Int, Int}},
    {"tutorial_msg1", {}},
    {"tutorial_msg2", {}},
    {"tutorial_msg3", {}},
    {"DLG_exit_title", {}},
    {"DLG_Quit", {}},
    {"DLG_use_hint_title", {}},
    {"DLG_use_hint_msg", {}},
    {"DLG_buy_hint_title", {}},
    {"DLG_buy_hint_msg", {}},
    {"completed_msg", {String, Int, Int, String}},
    {"completed_msg1", {}},
    {"completed_msg2", {}},
    {"completed_msg3", {}},
    {"completed_title", {}},
    {"rate_title", {}},
    {"rate_msg", {}},
    {"btn_moregames", {}},
    {"DLG_exit_msg", {}},
    {"DLG_progress_title", {}},
    {"DLG_progress_msg", {}},
    {"level_title", {Int}},
    {"level_desc1", {Int, Int, String}},
    {"level_desc2", {Int}},
    {"Level_title0", {}},
    {"Level_title1", {}},
    {"Level_title2", {}},
    {"Level_title3", {}},
    {"info_totle_level", {}},
    {"info_completed", {}},
    {"info_total_star", {}},
    {"info_play_time", {}},
    {"info_used_hints", {}},
    {"current_pack", {}},
    {"current_Level", {}},
    {"current_move", {}},
    {"current_solve", {}},
    {"current_star", {}},
    {"shop_title", {}},
    {"product_01_name", {}},
    {"product_02_name", {}},
    {"product_03_name", {}},
    {"product_04_name", {}},
    {"product_05_name", {}},
    {"product_Watch_video", {}},
    {"DLG_iap_error", {String}},
    {"DLG_iap_success", {}},
    {"DLG_iap_unsaved", {}},
    {"shop_phone_only", {}},
    {"shop_progress_unread", {}},
    {"answer_stay", {}},
    {"answer_quit", {}},
    {"answer_close", {}},
    {"answer_no", {}},
    {"answer_use_hint", {}},
    {"answer_shop", {}},
    {"answer_later", {}},
    {"answer_rate", {}},
    {"answer_back", {}},
    {"answer_replay", {}},
    {"answer_next", {}},
    {"answer_ok", {}},
};

// The table is released through its own Free and not with delete, so every early return of a
// failed ASSERT still gives it back. unique_ptr does not call this for a null table.
struct TableDeleter {
  void operator()(xnExtstrMini* table) const { xnExtstrMini::Free(table); }
};
using Table = std::unique_ptr<xnExtstrMini, TableDeleter>;

// An unreadable file and an empty one both arrive as "" and fail here with the file's name. It is
// an EXPECT because ASSERT returns without a value, which a function returning a Table cannot do.
Table load(const char* file) {
  const std::string bytes = readWholeFile(std::string(kStringsDir) + "/" + file).value_or("");
  EXPECT_FALSE(bytes.empty()) << file;
  return Table(xnExtstrMini::ImportFromMemory(bytes.data(), int(bytes.size())));
}

class StringTables : public ::testing::TestWithParam<const char*> {};

TEST_P(StringTables, DefineEveryKeyWithMatchingConversions) {
  const Table table = load(GetParam());
  for (const Key& key : kKeys) {
    const char* text = table->GetString(key.name);
    // Both sides are const char*, so this compares addresses: getting back the very pointer passed
    // in counts as missing, while a text that merely spells its own key does not. ASSERT stops
    // here because a missing text has no conversions to check.
    ASSERT_NE(text, key.name) << key.name << " is missing";
    EXPECT_TRUE(formatMatches(text, key.args)) << key.name << " = \"" << text << "\"";
  }
}

// The store credits 20 hints for the first pack and 120 for the fifth; the names say so.
TEST_P(StringTables, HintPackNamesSayWhatIsCredited) {
  const Table table = load(GetParam());
  const std::pair<const char*, const char*> packs[] = {
      {"product_01_name", "20"}, {"product_02_name", "70"}, {"product_03_name", "120"},
      {"product_04_name", "170"}, {"product_05_name", "120"}};
  for (const auto& [key, count] : packs) {
    const std::string name = table->GetString(key);
    const size_t at = name.find(count);
    // A digit just before the match means the count is the tail of a larger number: looking for
    // "20" in "120 hints" finds it at 1, after a '1', and fails. The cast keeps isdigit's argument
    // in the range it accepts.
    const bool whole_number = at != std::string::npos && (at == 0 || !isdigit(static_cast<unsigned char>(name[at - 1])));
    EXPECT_TRUE(whole_number) << key << " = \"" << name << "\" should say " << count;
  }
}

// The font is the only one for every label, so it needs every character either table
// uses but the word joiner, which is never drawn.
TEST_P(StringTables, FontHasEveryCharacter) {
  // The raw file is scanned, not the parsed table, so keys and separators need glyphs too. An
  // unreadable file yields no characters here; load reports it in the other tests.
  const std::string bytes = readWholeFile(std::string(kStringsDir) + "/" + GetParam()).value_or("");
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const std::string font = std::string(kResourceDir) + "/fonts/tc.ttf";
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, font.c_str(), 0, &face), 0) << font;
  std::set<unsigned> missing;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Decodes UTF-8 by hand. The mask keeps the lead byte's payload, and each following byte adds
    // six bits: E4 B8 AD has length 3 and mask 0x0F, so the code goes 0x4, 0x138, 0x4E2D. The
    // bound on i + k keeps a sequence cut off at the end of the file from reading past it.
    unsigned code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < bytes.size(); ++k) code = code << 6 | (bytes[i + k] & 0x3F);
    i += size_t(length);
    // Codes below 0x20, such as line breaks, are skipped. Glyph index 0 is FreeType's answer for a
    // character the font lacks, and the set reports each one once however often it occurs.
    if (code >= 0x20 && code != 0x2060 && FT_Get_Char_Index(face, code) == 0) missing.insert(code);
  }
  // The face goes before the library, since FT_Done_FreeType also destroys the faces still open in
  // it.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  for (unsigned code : missing) ADD_FAILURE() << GetParam() << ": no glyph for U+" << std::hex << code;
}

INSTANTIATE_TEST_SUITE_P(Languages, StringTables, ::testing::Values("StringEN.txt", "StringTC.txt"));

// Each loop sees only the keys of the table it walks, so it takes both directions to find a key
// missing on either side. This also covers keys that have no row in kKeys.
TEST(StringTablesTogether, DefineTheSameKeys) {
  const Table en = load("StringEN.txt"), tc = load("StringTC.txt");
  for (const auto& [key, value] : *en->entries) EXPECT_NE(tc->GetString(key), key) << key << " only in English";
  for (const auto& [key, value] : *tc->entries) EXPECT_NE(en->GetString(key), key) << key << " only in Chinese";
}

}  // namespace
