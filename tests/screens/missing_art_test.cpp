// Without the resource archive no image and no font is found: every screen
// still builds and works without the missing nodes, and the splash, having no
// logo, moves on at once. Logos of chosen widths, as loose files, show the
// splash's scaling rule.
#include <filesystem>
#include <vector>

#include "app/init_world.h"
#include "engine/files/file_service.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "screens/intro_scene.h"
#include "screens/puzzle_scene.h"
#include "screens/quest_scene.h"
#include "tests/screens/front_fixture.h"
#include "widgets/store_scene.h"

namespace {

using engine::Director;

class MissingArtTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    engine::FileService::shared().reset();  // no archive, no search paths
  }
};

TEST_F(MissingArtTest, TheSplashWithoutItsLogoEndsAtOnce) {
  show(InitWorld::scene());
  InitWorld* splash = screen<InitWorld>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->getChildByTag(InitWorld::kTagLogo), nullptr);
  EXPECT_NE(splash->getChildByTag(InitWorld::kTagBackground), nullptr);
  run(1.0f / 60);
  EXPECT_TRUE(Director::shared().isInTransition());
  run(0.6f);
  EXPECT_NE(screen<IntroScene>(), nullptr);
}

TEST_F(MissingArtTest, TheLogoShrinksOnlyWhenItWouldCrowdTheWindow) {
  const struct {
    int width;
    float scale;
  } cases[] = {{600, 0.875f}, {560, 1}, {561, 700.0f / 761}};  // 600 + 140 > 700: 700 / (600 + 200)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string dir = folder.file("logo" + std::to_string(c.width));
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> pixels(size_t(c.width) * 40 * 4, 255);
    ASSERT_TRUE(engine::savePng(pixels.data(), c.width, 40, dir + "/verolith_logo.png"));
    engine::FileService::shared().reset();
    engine::FileService::shared().setResourceRoot(dir);
    engine::TextureCache::shared().removeAll();  // the images are known by name
    show(InitWorld::scene());
    engine::Node* logo = screen<InitWorld>()->getChildByTag(InitWorld::kTagLogo);
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getScale(), c.scale);
    Director::shared().reset();
  }
}

TEST_F(MissingArtTest, EveryScreenBuildsAndRuns) {
  struct Case {
    const char* name;
    engine::Scene* (*make)();
  } cases[] = {
      {"main menu", [] { return IntroScene::scene(); }},
      {"level selection", [] { return QuestScene::scene(0); }},
      {"level list", [] { return PuzzleScene::scene("Easy", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Scene* scene = c.make();
    ASSERT_NE(scene, nullptr);
    show(scene);
    engine::Node* screenLayer = scene->getChildren().front();
    screenLayer->addChild(StoreScene::create(), 10);
    run(1.5f);
    EXPECT_EQ(Director::shared().getRunningScene(), scene);
    EXPECT_TRUE(pressBack());  // the store closes without its close button's art
    run(1.0f);
    for (engine::Node* child : screenLayer->getChildren()) EXPECT_EQ(dynamic_cast<StoreScene*>(child), nullptr);
    Director::shared().reset();
  }
}

}  // namespace
