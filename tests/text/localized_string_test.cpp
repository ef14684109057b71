/*
 * Checks how the current LocalizedString is created, replaced and destroyed, how lookups fall back
 * to the key, and how a locale name becomes a language code. The fixture installs a fixed language
 * and an in-memory file map as defaults; Create takes the code from the one, picks a language
 * index, and reads the matching table from the other. The code and the tables therefore have to be
 * set before Create is called. The desktop language tests work on real environment variables
 * instead.
 */
#include "text/localized_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "text/file_source.h"
#include "text/language.h"

namespace {

class FixedLanguage : public LanguageSource {
 public:
  std::string code;
  std::string languageCode() override { return code; }
};

class MemoryFiles : public FileSource {
 public:
  std::map<std::string, std::string> files;
  std::string fullPathFor(const std::string& name) override { return files.count(name) ? name : ""; }
  std::optional<std::string> read(const std::string& name) override {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
};

// Injects a language and a set of string tables; leaves no current object behind.
class LocalizedStringTest : public testing::Test {
 protected:
  void SetUp() override {
    files.files = {{"StringEN.txt", "play=\"Play\"\n"}, {"StringTC.txt", "play=\"\xE5\xBC\x80\xE5\xA7\x8B\"\n"}};
    setDefaultFileSource(&files);
    setDefaultLanguageSource(&language);
  }
  void TearDown() override {
    // The current object is global, so one left here would be seen by the next test's Share().
    LocalizedString::Destroy();
    // Null restores the built-in sources; the fixture's own members are about to be destroyed and
    // must not stay installed.
    setDefaultFileSource(nullptr);
    setDefaultLanguageSource(nullptr);
  }
  FixedLanguage language;
  MemoryFiles files;
};

struct LanguageCase {
  const char* code;
  int index;
  const char* resources;
  const char* play;
  friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << (*c.code ? c.code : "empty"); }
};

// WithParamInterface adds the parameter alone; TestWithParam would bring a second testing::Test
// base beside the fixture's.
class LocalizedLanguages : public LocalizedStringTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LocalizedLanguages, CreatePicksTheTableOfTheLanguage) {
  const LanguageCase& c = GetParam();
  language.code = c.code;
  EXPECT_TRUE(LocalizedString::Create());
  LocalizedString* current = LocalizedString::Share();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->language, c.index);
  EXPECT_STREQ(current->GetResourcesPath(), c.resources);
  // The table spells the key "play", so this also checks that letter case is ignored.
  EXPECT_STREQ(current->GetString("PLAY"), c.play);
}

// Indexes 1 and 2 share the TC table and 3 uses EN, so the index tells more than the resource
// name. A bare "zh" names no script and gets index 0, as do "de" and an empty code.
INSTANTIATE_TEST_SUITE_P(Table, LocalizedLanguages,
                         testing::Values(LanguageCase{"en", 0, "EN", "Play"}, LanguageCase{"de", 0, "EN", "Play"},
                                         LanguageCase{"", 0, "EN", "Play"},
                                         LanguageCase{"zh-Hans", 1, "TC", "\xE5\xBC\x80\xE5\xA7\x8B"},
                                         LanguageCase{"zh-Hans-CN", 1, "TC", "\xE5\xBC\x80\xE5\xA7\x8B"},
                                         LanguageCase{"zh-Hant", 2, "TC", "\xE5\xBC\x80\xE5\xA7\x8B"},
                                         LanguageCase{"zh", 0, "EN", "Play"},
                                         LanguageCase{"ja", 3, "EN", "Play"}));

TEST_F(LocalizedStringTest, MissingTableLeavesACurrentObjectThatAnswersKeys) {
  files.files.clear();
  language.code = "en";
  EXPECT_FALSE(LocalizedString::Create());
  ASSERT_NE(LocalizedString::Share(), nullptr);
  EXPECT_EQ(LocalizedString::Share()->table, nullptr);
  const char key[] = "play";
  // Compares addresses, not text: a miss returns the very pointer passed in.
  EXPECT_EQ(LocalizedString::Share()->GetString(key), key);
}

TEST_F(LocalizedStringTest, CreateWithAFileNameAndSetLocalizedReplaceTheCurrentObject) {
  files.files["custom.txt"] = "play=Go\n";
  EXPECT_TRUE(LocalizedString::Create(3, "custom.txt"));
  LocalizedString* first = LocalizedString::Share();
  EXPECT_EQ(first->language, 3);
  EXPECT_STREQ(first->GetString("play"), "Go");

  LocalizedString::SetLocalized(2);
  // Share() is asked again because first need not point at a live object once SetLocalized has
  // replaced it.
  EXPECT_EQ(LocalizedString::Share()->language, 2);
  EXPECT_STREQ(LocalizedString::Share()->GetString("play"), "\xE5\xBC\x80\xE5\xA7\x8B");

  LocalizedString::SetLocalized(4);  // outside 0-3: ignored
  LocalizedString::SetLocalized(-1);
  EXPECT_EQ(LocalizedString::Share()->language, 2);

  // A null name loads nothing, yet the object is still replaced: the TC table from before is gone.
  EXPECT_FALSE(LocalizedString::Create(0, nullptr));
  EXPECT_EQ(LocalizedString::Share()->table, nullptr);
}

TEST_F(LocalizedStringTest, DestroyClearsTheCurrentObject) {
  LocalizedString::Destroy();  // nothing to release yet
  EXPECT_EQ(LocalizedString::Share(), nullptr);
  LocalizedString::Create();
  EXPECT_EQ(LocalizedString::Share(), g_pLocalizedString);
  LocalizedString::Destroy();
  EXPECT_EQ(LocalizedString::Share(), nullptr);
}

TEST_F(LocalizedStringTest, FormatLocalizedFallsBackToTheKey) {
  files.files["StringEN.txt"] = "moves=%d moves\nbroken=%s moves\nplain=no format\n";
  EXPECT_EQ(formatLocalized("moves", 12), "moves");  // before Create: no current object, the key
  language.code = "en";
  LocalizedString::Create();
  EXPECT_EQ(formatLocalized("MOVES", 12), "12 moves");
  EXPECT_EQ(formatLocalized("broken", 12), "broken");  // a translation with the wrong conversion
  EXPECT_EQ(formatLocalized("plain"), "no format");
  EXPECT_EQ(formatLocalized("missing_%d", 3), "missing_3");  // a missing key is its own format
}

TEST(LocalizedStringObject, NeverLoadedHasNoResourcesPath) {
  // Built directly, without Create, so no language has been chosen and no table loaded.
  const LocalizedString plain;
  EXPECT_EQ(plain.language, -1);
  EXPECT_EQ(plain.GetResourcesPath(), nullptr);
  EXPECT_STREQ(plain.GetString("key"), "key");
}

struct LocaleCase {
  const char* locale;
  const char* code;
  friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << (!c.locale ? "null" : *c.locale ? c.locale : "empty"); }
};

class LocaleNames : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, MapToLanguageCodes) {
  EXPECT_EQ(languageCodeFromLocale(GetParam().locale), GetParam().code) << (GetParam().locale ? GetParam().locale : "null");
}

// The part from "." or "@" on is dropped and the language is lower-cased, so "FR_fr" gives "fr".
// For Chinese the territory picks the script: CN and SG give Hans, TW and HK give Hant, and MO
// leaves a bare "zh".
INSTANTIATE_TEST_SUITE_P(Table, LocaleNames,
                         testing::Values(LocaleCase{"zh_CN.UTF-8", "zh-Hans"}, LocaleCase{"zh_SG", "zh-Hans"},
                                         LocaleCase{"zh_TW.UTF-8", "zh-Hant"}, LocaleCase{"zh_HK.Big5", "zh-Hant"},
                                         LocaleCase{"zh_MO", "zh"}, LocaleCase{"zh", "zh"},
                                         LocaleCase{"ja_JP.eucJP", "ja"}, LocaleCase{"en_US.UTF-8", "en"},
                                         LocaleCase{"de_DE@euro", "de"}, LocaleCase{"FR_fr", "fr"},
                                         LocaleCase{"C", "en"}, LocaleCase{"C.UTF-8", "en"},
                                         LocaleCase{"POSIX", "en"}, LocaleCase{"", "en"},
                                         LocaleCase{nullptr, "en"}));

// Sets the three locale variables for one test and restores them afterwards.
class DesktopLanguageTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // nullopt records that the variable was unset, which differs from empty and has to be
      // restored by unsetenv.
      saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) set(name.c_str(), value ? value->c_str() : nullptr);
  }
  static void set(const char* name, const char* value) {
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(DesktopLanguageTest, TheFirstNonEmptyVariableCounts) {
  struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* code;
  } const cases[] = {{"ja_JP.UTF-8", "zh_TW", "zh_CN", "ja"}, {"", "zh_TW", "zh_CN", "zh-Hant"},
                     {nullptr, nullptr, "zh_CN.UTF-8", "zh-Hans"}, {"", "", "", "en"},
                     {nullptr, nullptr, nullptr, "en"}};
  // Each row sets or unsets the three variables, so nothing leaks from the row before. In the
  // second row LC_ALL is empty and passed over, so LC_MESSAGES with zh_TW decides ahead of LANG.
  for (const auto& c : cases) {
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(DesktopLanguage().languageCode(), c.code) << (c.lang ? c.lang : "null");
  }
}

}  // namespace
