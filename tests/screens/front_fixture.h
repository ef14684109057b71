// The front end, headless: the built data set (strings, art, sounds) through
// the engine's file service, the silent audio back end, a fresh encrypted
// store in a temporary folder, a generated catalogue of known levels, and a
// stand-in for the platform shell. Input goes through the touch dispatcher
// and time through Director::mainLoop, as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/render/label.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "tests/headless/headless_game_test.h"
#include "widgets/platform_calls.h"

// The shell as a test sets it up, recording what the screens ask of it.
class FakeShell : public PlatformCalls {
 public:
  void showBanner(bool visible) override { banner = visible; }
  void showMoreApps() override { ++moreApps; }
  int productsCount() override { return products; }
  std::string productPrice(const char* id) override { return prices.count(id) ? prices[id] : std::string(); }
  void buyProduct(const char* id) override {
    bought.push_back(id);
    state = 1;
  }
  int paymentState() override { return state; }
  std::string paymentLastError() override { return error; }
  bool rewardReady() override { return videoReady; }
  void showReward() override { ++rewardsShown; }
  int rewardStatus() override { return std::exchange(rewardEarned, false) ? 1 : 0; }
  bool sellsHintPacks() override { return sells; }
  bool hasMoreGamesPage() override { return moreGamesPage; }

  bool banner = false;
  int moreApps = 0;
  int products = 0;
  std::map<std::string, std::string> prices;
  std::vector<std::string> bought;
  int state = 0;
  std::string error;
  bool videoReady = false;
  int rewardsShown = 0;
  bool rewardEarned = false;
  bool sells = true;  // false: a shell like the desktop's
  bool moreGamesPage = true;
};

// A language (its index and string table) and a window to try screens in.
struct ScreenSetting {
  int language;
  const char* table;
  int width, height;
};
// English and Chinese, each on the short and the tall window.
inline const ScreenSetting kEverySetting[] = {
    {0, "StringEN.txt", 700, 1150}, {0, "StringEN.txt", 720, 1280},
    {2, "StringTC.txt", 700, 1150}, {2, "StringTC.txt", 720, 1280}};
std::string screenSettingName(const ::testing::TestParamInfo<ScreenSetting>& info);
void PrintTo(const ScreenSetting& s, std::ostream* out);

class AlertBox;

class FrontTest : public HeadlessGameTest {
 protected:
  void SetUp() override;

  // Runs `scene` as the only scene, with one frame.
  static void show(engine::Scene* scene);
  // The first child of the running scene as T, once no transition plays; null otherwise.
  template <class T>
  static T* screen() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || engine::Director::shared().isInTransition() || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }
  // The first node of type T under `root` with that tag (depth first), or null.
  template <class T = engine::Node>
  static T* find(engine::Node* root, int tag) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
      if (auto* hit = dynamic_cast<T*>(child); hit && child->getTag() == tag) return hit;
      if (T* deeper = find<T>(child, tag)) return deeper;
    }
    return nullptr;
  }
  static engine::MenuItem* item(engine::Node* root, int tag) { return find<engine::MenuItem>(root, tag); }
  static std::string text(engine::Node* root, int tag);
  // The dialog with that tag among `host`'s children, or null (as with no host).
  static AlertBox* dialogOf(engine::Node* host, int tag);
  static engine::Vec2 worldCentre(const engine::Node* node);
  // Taps the centre of a node and runs one frame.
  static void press(const engine::Node* node);
  // Drags the child of `game` with that tag by (dx, dy) over ten frames, lets
  // go and runs 0.3 s, as a player's drag of a block.
  void dragBlock(engine::Node* game, int tag, float dx, float dy);

  // Progress as the game saves it.
  static void complete(int level, int stars, int moves, int seconds, bool hint = false);
  static void setCurrentLevel(int level);
  // The store's file made unreadable, as a start-up may find it: the run saves nothing.
  static void makeStoreUnreadable();

  FakeShell shell;
};

// Screens in one language on one window, with a shell whose five hint packs
// are priced.
class SettingTest : public FrontTest, public ::testing::WithParamInterface<ScreenSetting> {
 protected:
  void SetUp() override;
};
