// The screens' default road to the shell: ObjCalls as the desktop build
// answers it, with the product list the shell would report.
#include "widgets/platform_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <string>

#include "bridge/bridge_state.h"
#include "platform/desktop/desktop_calls.h"
#include "screens/intro_scene.h"
#include "tests/common/temp_folder.h"
#include "tests/screens/front_fixture.h"
#include "text/localized_string.h"
#include "widgets/alert_box.h"

namespace {

TEST(PlatformCalls, PricesOfKnownProductsAndNothingForOthers) {
  setPlatformCalls(nullptr);
  bridgeState().addProduct("pelmora_70_hints", "1,99 EUR", "70 hints");
  PlatformCalls& shell = platformCalls();
  EXPECT_EQ(shell.productPrice("pelmora_70_hints"), "1,99 EUR");
  // Asked after a known one, an unknown product must not show the previous price.
  EXPECT_EQ(shell.productPrice("pelmora_220_hints"), "");
  EXPECT_EQ(shell.productPrice(nullptr), "");
  EXPECT_GE(shell.productsCount(), 1);
}

TEST(PlatformCalls, DesktopPurchasesFailAtOnceWithAReason) {
  setPlatformCalls(nullptr);
  PlatformCalls& shell = platformCalls();
  shell.buyProduct("pelmora_30_hints");
  EXPECT_EQ(shell.paymentState(), 3);
  EXPECT_FALSE(shell.paymentLastError().empty());
  EXPECT_FALSE(shell.rewardReady());
  EXPECT_NE(shell.rewardStatus(), 1);
}

// The desktop with the build's default settings: placeholder addresses.
class DesktopLinks : public FrontTest {
 protected:
  void TearDown() override {
    if (path_) setenv("PATH", path_->c_str(), 1);
    FrontTest::TearDown();
  }
  // A PATH without xdg-open: an empty folder.
  void withoutXdgOpen() { setPath(folder_.path()); }
  void setPath(const std::string& path) {
    if (const char* old = std::getenv("PATH"); old && !path_) path_ = old;
    setenv("PATH", path.c_str(), 1);
  }
  // An xdg-open that writes its arguments to opened.txt; the file's path.
  std::string withRecordingXdgOpen() {
    setPath(folder_.path() + ":/usr/bin:/bin");  // found first, with mv after it
    const std::string script = folder_.file("xdg-open"), out = folder_.file("opened.txt");
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << out << ".part' && mv '" << out << ".part' '" << out
                          << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return out;
  }

 private:
  std::optional<std::string> path_;
  TempFolder folder_;
};

TEST_F(DesktopLinks, PlaceholderAddressesLeadNowhereSoTheirButtonsAndTheRatingQuestionStayAway) {
  DesktopCalls desktop;
  EXPECT_FALSE(desktop.hasMoreGamesPage());
  EXPECT_FALSE(desktop.hasStorePage());
  EXPECT_FALSE(desktop.sellsHintPacks());
}

TEST_F(DesktopLinks, ARealAddressGoesToXdgOpenAsItsOneArgument) {
  const std::string opened = withRecordingXdgOpen();
  show(IntroScene::scene());
  DesktopCalls desktop;
  desktop.openURL("https://games.verolith.com/more?a=1&b=2");
  for (int i = 0; i < 2000 && !std::filesystem::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(opened);
  std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(arguments, "https://games.verolith.com/more?a=1&b=2|");
  EXPECT_EQ(dialogOf(screen<IntroScene>(), AlertBox::kTagNotice), nullptr);
}

TEST_F(DesktopLinks, APageThatCannotBeOpenedIsSaidOnScreen) {
  withoutXdgOpen();
  show(IntroScene::scene());
  IntroScene* intro = screen<IntroScene>();
  ASSERT_NE(intro, nullptr);
  DesktopCalls desktop;
  desktop.openURL("https://games.verolith.com/more");
  AlertBox* note = dialogOf(intro, AlertBox::kTagNotice);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->getMessage(), textOf("link_not_opened"));
  EXPECT_EQ(note->getType(), AlertTypeOk);
  EXPECT_NE(note->getMessage(), "link_not_opened");  // the table's text, not the key
}

}  // namespace
