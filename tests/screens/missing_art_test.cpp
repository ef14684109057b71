// Without the resource archive no image and no font is found: every screen
// still builds and works without the missing nodes, and the splash, having no
// logo, moves on at once.
#include "engine/files/file_service.h"
#include "screens/init_world.h"
#include "screens/intro_scene.h"
#include "screens/puzzle_scene.h"
#include "screens/quest_scene.h"
#include "screens/store_scene.h"
#include "tests/screens/front_fixture.h"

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
