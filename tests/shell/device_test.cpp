// The desktop's answers of the device seams, and the phone's reading of
// SDL's preferred locales (which the host can check without a phone).
#include "platform/sdl/device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "text/localized_string.h"

using pelmora::shell::defaultDataDir;
using pelmora::shell::languageCodeFromLocales;

// An absolute first folder wins. When it is null, empty or relative, the answer is built from the
// home folder, and with neither there is an empty string rather than a guessed path.
TEST(DeviceTest, DefaultDataFolder) {
  EXPECT_EQ(defaultDataDir("/data", "/home/u"), "/data/pelmora/");
  EXPECT_EQ(defaultDataDir(nullptr, "/home/u"), "/home/u/.local/share/pelmora/");
  EXPECT_EQ(defaultDataDir("", "/home/u"), "/home/u/.local/share/pelmora/");
  EXPECT_EQ(defaultDataDir("relative", "/home/u"), "/home/u/.local/share/pelmora/");  // must be absolute
  EXPECT_EQ(defaultDataDir(nullptr, nullptr), "");
}

TEST(DeviceTest, ThePhonesFirstPreferredLocalePicksTheLanguage) {
  struct Case {
    const char* language;
    const char* country;
    const char* code;
    int index;  // LocalizedString's language index
  };
  // For Chinese the country picks the script; with no country the bare "zh" comes back, which has
  // index 0, the same as English and the unlisted "de".
  const Case cases[] = {
      {"zh", "TW", "zh-Hant", 2}, {"zh", "HK", "zh-Hant", 2}, {"zh", "CN", "zh-Hans", 1}, {"zh", "SG", "zh-Hans", 1},
      {"ja", "JP", "ja", 3},      {"en", "US", "en", 0},      {"de", nullptr, "de", 0},   {"zh", nullptr, "zh", 0},
  };
  for (const Case& c : cases) {
    // The Japanese entry after each case shows that a later locale does not override the first. A
    // pair of nulls ends the list.
    const SDL_Locale locales[] = {{c.language, c.country}, {"ja", "JP"}, {nullptr, nullptr}};
    const std::string code = languageCodeFromLocales(locales);
    EXPECT_EQ(code, c.code) << c.language;
    EXPECT_EQ(LocalizedString::languageIndexForCode(code.c_str()), c.index) << c.language;
  }
  const SDL_Locale none[] = {{nullptr, nullptr}};
  EXPECT_EQ(languageCodeFromLocales(none), "en");
  EXPECT_EQ(languageCodeFromLocales(nullptr), "en");
}
