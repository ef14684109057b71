// The director: the no-border scale, the scene stack with its hooks, the
// transitions and the frame loop.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/transition.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::RecordingRenderer;
using testing::SceneTest;
using ::testing::ElementsAre;

class DirectorTest : public SceneTest {};

TEST_F(DirectorTest, NoBorderScalesByTheLargerRatioAndCrops) {
  Director& d = Director::shared();
  d.setFrameSize(1000, 1000);
  d.setDesignResolutionSize(500, 1000);
  EXPECT_FLOAT_EQ(d.getContentScale(), 2);
  EXPECT_EQ(d.getVisibleSize(), Size(500, 500));
  EXPECT_EQ(d.getVisibleOrigin(), Vec2(0, 250));
  EXPECT_EQ(d.getWinSize(), Size(500, 1000));

  // The visible origin is the frame's lower-left pixel corner; rows run down.
  const AffineTransform toPixels = d.getWorldToPixels();
  EXPECT_EQ(toPixels.apply({0, 250}), Vec2(0, 1000));
  EXPECT_EQ(toPixels.apply({500, 750}), Vec2(1000, 0));
  const Vec2 back = d.pixelToWorld({500, 500});
  EXPECT_FLOAT_EQ(back.x, 250);
  EXPECT_FLOAT_EQ(back.y, 500);
}

// A scene that writes its hooks into a journal.
class Screen : public Scene {
 public:
  bool init(std::string name, std::vector<std::string>* journal) {
    name_ = std::move(name), journal_ = journal;
    return Scene::init();
  }
  void onEnter() override {
    Scene::onEnter();
    journal_->push_back("enter " + name_);
  }
  void onExit() override {
    Scene::onExit();
    journal_->push_back("exit " + name_);
  }
  void cleanup() override {
    Scene::cleanup();
    journal_->push_back("cleanup " + name_);
  }

 private:
  using Scene::init;  // hidden on purpose: a Screen needs its name
  std::string name_;
  std::vector<std::string>* journal_ = nullptr;
};

class SceneStackTest : public SceneTest {
 protected:
  Screen* screen(const char* name) { return create<Screen>(name, &journal); }
  std::vector<std::string> journal;
};

TEST_F(SceneStackTest, PushPopAndReplaceRunTheHooksInOrder) {
  Director& d = Director::shared();
  Screen* menu = screen("menu");
  d.runWithScene(menu);
  EXPECT_THAT(journal, ElementsAre("enter menu"));

  journal.clear();
  Screen* game = screen("game");
  d.pushScene(game);
  EXPECT_EQ(d.getRunningScene(), menu);  // changes with the next frame
  frames(1);
  EXPECT_EQ(d.getRunningScene(), game);
  EXPECT_EQ(d.getSceneStackDepth(), 2u);
  EXPECT_THAT(journal, ElementsAre("exit menu", "enter game"));

  journal.clear();
  d.popScene();
  frames(1);
  EXPECT_EQ(d.getRunningScene(), menu);
  EXPECT_THAT(journal, ElementsAre("exit game", "cleanup game", "enter menu"));

  journal.clear();
  d.replaceScene(screen("list"));
  frames(1);
  EXPECT_EQ(d.getSceneStackDepth(), 1u);
  EXPECT_THAT(journal, ElementsAre("exit menu", "cleanup menu", "enter list"));
}

TEST_F(SceneStackTest, EndCleansUpEveryScene) {
  Director& d = Director::shared();
  d.runWithScene(screen("menu"));
  d.pushScene(screen("game"));
  frames(1);
  journal.clear();
  d.end();
  EXPECT_TRUE(d.hasEnded());
  frames(1);
  EXPECT_EQ(d.getRunningScene(), nullptr);
  EXPECT_THAT(journal, ::testing::UnorderedElementsAre("cleanup menu", "exit game", "cleanup game"));
}

TEST_F(SceneStackTest, PoppingTheLastSceneEnds) {
  Director::shared().runWithScene(screen("only"));
  Director::shared().popScene();
  EXPECT_TRUE(Director::shared().hasEnded());
}

TEST_F(SceneStackTest, BadCallsAreRefused) {
  Director& d = Director::shared();
  d.pushScene(nullptr);
  d.replaceScene(nullptr);
  d.runWithScene(nullptr);
  d.popScene();  // empty stack
  EXPECT_EQ(d.getSceneStackDepth(), 0u);
  EXPECT_FALSE(d.hasEnded());
  EXPECT_EQ(TransitionCrossFade::create(0.5f, nullptr), nullptr);
  EXPECT_THAT(logged(), ElementsAre("director: pushScene: null scene", "director: replaceScene: null scene",
                                    "director: runWithScene: null scene",
                                    "director: transition: null incoming scene"));
}

struct TransitionCase {
  const char* name;
  TransitionScene* (*make)(float, Scene*);
  float duration;
  int frames;
};

TransitionScene* crossFade(float d, Scene* s) { return TransitionCrossFade::create(d, s); }
TransitionScene* slideIn(float d, Scene* s) { return TransitionSlideInR::create(d, s); }
TransitionScene* zoomFlip(float d, Scene* s) { return TransitionZoomFlipX::create(d, s); }

TEST_F(SceneStackTest, TransitionsLastTheirDurationAndBlockInput) {
  const TransitionCase cases[] = {
      {"cross-fade", crossFade, 0.5f, 30},
      {"slide in", slideIn, 0.3f, 18},
      {"zoom flip", zoomFlip, 0.3f, 18},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Director::shared().reset();
    journal.clear();
    Director& d = Director::shared();
    Screen* from = screen("from");
    Screen* to = screen("to");
    int touchesSeen = 0;
    for (Scene* s : {static_cast<Scene*>(from), static_cast<Scene*>(to)}) {
      TouchListener* l = TouchListener::create();
      l->onTouchBegan = [&touchesSeen](const Touch&) { return ++touchesSeen, true; };
      touches().addListener(l, s);
    }
    d.runWithScene(from);
    d.pushScene(c.make(c.duration, to));
    frames(1);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_THAT(journal, ElementsAre("enter from", "enter to"));  // the new scene enters at the start
    tap({10, 10});
    frames(c.frames - 2);
    EXPECT_TRUE(d.isInTransition());
    tap({10, 10});
    EXPECT_EQ(touchesSeen, 0);
    frames(1);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), to);
    EXPECT_EQ(d.getSceneStackDepth(), 2u);
    EXPECT_THAT(journal, ElementsAre("enter from", "enter to", "exit from"));
    tap({10, 10});
    EXPECT_EQ(touchesSeen, 1);

    // The covered scene is entered again after the pop.
    d.popScene();
    frames(1);
    EXPECT_EQ(d.getRunningScene(), from);
    EXPECT_EQ(journal.back(), "enter from");
  }
}

TEST_F(SceneStackTest, ReplaceThroughATransitionCleansUpTheOldSceneAtTheEnd) {
  Director& d = Director::shared();
  d.runWithScene(screen("splash"));
  d.replaceScene(TransitionCrossFade::create(0.5f, screen("menu")));
  frames(29);
  EXPECT_THAT(journal, ElementsAre("enter splash", "enter menu"));
  frames(1);
  EXPECT_THAT(journal, ElementsAre("enter splash", "enter menu", "exit splash", "cleanup splash"));
  EXPECT_EQ(d.getSceneStackDepth(), 1u);
}

TEST_F(SceneStackTest, TouchInProgressIsCancelledWhenTheSceneChanges) {
  Director& d = Director::shared();
  Screen* first = screen("first");
  d.runWithScene(first);
  TouchListener* l = TouchListener::create();
  int cancels = 0;
  l->onTouchBegan = [](const Touch&) { return true; };
  l->onTouchCancelled = [&cancels](const Touch&) { ++cancels; };
  touches().addListener(l, first);
  touches().touchBegan(0, {1, 1});
  d.pushScene(TransitionSlideInR::create(0.3f, screen("second")));
  frames(1);
  EXPECT_EQ(cancels, 1);
}

// The colour of the first vertex of each drawn quad, and its x.
std::vector<std::pair<int, float>> quads(const RecordingRenderer& r) {
  std::vector<std::pair<int, float>> out;
  for (const auto& t : r.triangles) out.emplace_back(t.vertices[0].color.r, t.vertices[0].position.x);
  return out;
}

class TransitionDrawTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Director::shared().setRenderer(&renderer);
    from = Scene::create();
    from->addChild(LayerColor::create({10, 0, 0, 255}));
    to = Scene::create();
    to->addChild(LayerColor::create({20, 0, 0, 255}));
    Director::shared().runWithScene(from);
  }
  RecordingRenderer renderer;
  Scene* from = nullptr;
  Scene* to = nullptr;
};

TEST_F(TransitionDrawTest, SlideInMovesTheNewSceneFromTheRight) {
  Director::shared().pushScene(TransitionSlideInR::create(0.3f, to));
  frames(9);  // half way
  EXPECT_THAT(quads(renderer), ElementsAre(std::pair(10, 0.0f), std::pair(20, 350.0f)));
  EXPECT_EQ(to->getPositionX(), 0);  // the scene itself is not moved
  frames(9);
  EXPECT_THAT(quads(renderer), ElementsAre(std::pair(20, 0.0f)));
}

TEST_F(TransitionDrawTest, CrossFadeRaisesTheNewScenesOpacity) {
  Director::shared().replaceScene(TransitionCrossFade::create(0.5f, to));
  frames(15);
  ASSERT_EQ(renderer.triangles.size(), 2u);
  EXPECT_EQ(renderer.triangles[0].vertices[0].color.a, 255);
  EXPECT_NEAR(renderer.triangles[1].vertices[0].color.a, 128, 1);
}

TEST_F(TransitionDrawTest, ZoomFlipShrinksTheOldThenGrowsTheNew) {
  Director::shared().pushScene(TransitionZoomFlipX::create(0.3f, to));
  frames(4);  // t = 0.22: the old scene at 56% width about the centre
  ASSERT_EQ(renderer.triangles.size(), 1u);
  EXPECT_EQ(renderer.triangles[0].vertices[0].color.r, 10);
  EXPECT_NEAR(renderer.triangles[0].vertices[0].position.x, 350 - 350 * (1 - 2 * 4.0f / 18), 0.1);
  frames(10);  // t = 0.78
  ASSERT_EQ(renderer.triangles.size(), 1u);
  EXPECT_EQ(renderer.triangles[0].vertices[0].color.r, 20);
  EXPECT_NEAR(renderer.triangles[0].vertices[0].position.x, 350 - 350 * (2 * 14.0f / 18 - 1), 0.1);
}

TEST_F(TransitionDrawTest, FramesAreDrawnOnlyWhileTheAnimationRuns) {
  Director& d = Director::shared();
  frames(2);
  EXPECT_EQ(renderer.frames, 2);
  d.stopAnimation();
  frames(5);
  EXPECT_EQ(renderer.frames, 2);
  d.startAnimation();
  frames(1);
  EXPECT_EQ(renderer.frames, 3);
  EXPECT_EQ(d.getFrameCount(), 3u);
}

}  // namespace
}  // namespace engine
