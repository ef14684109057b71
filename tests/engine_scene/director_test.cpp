// The director: the no-border scale, the scene stack with its hooks, the
// transitions and the frame loop.
#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/transition.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::RecordingRenderer;
using testing::SceneTest;
using ::testing::ElementsAre;

// Checks the shared director from its layout arithmetic through scene changes to what is drawn and
// how long the loop may sleep. runWithScene enters a scene at once, while a push, pop or replace
// is carried out by the next frame, so tests ask for a change, step frames and then look. Hook
// order is read from a journal that Screen objects write into, and drawing from a renderer that
// records triangles, clips and frame counts. A transition enters the new scene on its first frame
// and lets the old one exit on its last.
class DirectorTest : public SceneTest {};

// A frame of the design's shape is filled (no-border, cropping under a
// point); any other frame shows the whole design area, centred, with bands.
TEST_F(DirectorTest, TheDesignAreaFillsAFrameOfItsShapeAndIsShownWholeInAnyOther) {
  struct Case {
    const char* what;
    Size frame, design;
    // Pixels per design unit.
    float scale;
    bool letterboxed;
    Size visible;
    Vec2 origin;
    Vec2 designCornerPixel;  // where the design area's lower-left corner lands, rows running down
  };
  // In the first row the scales are 720 / 700 = 1.0286 and 1280 / 1244 = 1.0289. The larger one
  // fills the frame and crops about 0.25 of a point in width, so it counts as the same shape. The
  // banded rows take the smaller scale: 1000 by 1000 for 500 by 1000 gives 1, with 250 pixels left
  // on either side.
  const Case cases[] = {
      {"the design size of the frame", {720, 1280}, {700, 1244}, 1280.0f / 1244, false, {720 * 1244.0f / 1280, 1244},
       {(700 - 720 * 1244.0f / 1280) / 2, 0}, {-(700 - 720 * 1244.0f / 1280) / 2 * 1280.0f / 1244, 1280}},
      {"exactly the design", {700, 1150}, {700, 1150}, 1, false, {700, 1150}, {0, 0}, {0, 1150}},
      {"wider: pillarbox", {1000, 1000}, {500, 1000}, 1, true, {500, 1000}, {0, 0}, {250, 1000}},
      {"a widened window", {1400, 972}, {700, 1150}, 972.0f / 1150, true, {700, 1150}, {0, 0},
       {(1400 - 700 * 972.0f / 1150) / 2, 972}},
      {"taller: letterbox", {700, 2000}, {700, 1150}, 1, true, {700, 1150}, {0, 0}, {0, 2000 - 425}},
  };
  Director& d = Director::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The director is shared between the rows, so both sizes are set before anything is read.
    d.setFrameSize(c.frame.width, c.frame.height);
    d.setDesignResolutionSize(c.design.width, c.design.height);
    EXPECT_FLOAT_EQ(d.getContentScale(), c.scale);
    EXPECT_EQ(d.isLetterboxed(), c.letterboxed);
    EXPECT_NEAR(d.getVisibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(d.getVisibleSize().height, c.visible.height, 1e-3);
    EXPECT_NEAR(d.getVisibleOrigin().x, c.origin.x, 1e-3);
    EXPECT_NEAR(d.getVisibleOrigin().y, c.origin.y, 1e-3);
    // The window size is the full design size even where the visible size is cropped.
    EXPECT_EQ(d.getWinSize(), c.design);
    const AffineTransform toPixels = d.getWorldToPixels();
    // World y runs up and pixel rows run down, so the world's (0, 0) lands at the bottom: row 1280
    // in the first case, and 2000 - 425 = 1575 above the lower band in the last.
    const Vec2 corner = toPixels.apply({0, 0});
    EXPECT_NEAR(corner.x, c.designCornerPixel.x, 1e-2);
    EXPECT_NEAR(corner.y, c.designCornerPixel.y, 1e-2);
    // The design area's centre is the frame's centre, and clicks map back.
    const Vec2 centre = toPixels.apply({c.design.width / 2, c.design.height / 2});
    EXPECT_NEAR(centre.x, c.frame.width / 2, 1e-2);
    EXPECT_NEAR(centre.y, c.frame.height / 2, 1e-2);
    const Vec2 back = d.pixelToWorld(centre);
    EXPECT_NEAR(back.x, c.design.width / 2, 1e-2);
    EXPECT_NEAR(back.y, c.design.height / 2, 1e-2);
  }
}

// A scene that writes its hooks into a journal.
class Screen : public Scene {
 public:
  // The journal is borrowed and must outlive every hook call. Both members are set before
  // Scene::init runs.
  bool init(std::string name, std::vector<std::string>* journal) {
    name_ = std::move(name), journal_ = journal;
    return Scene::init();
  }
  void onEnter() override {
    // The base hook runs first and the entry is written after it; the other two hooks do the same.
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
  // The arguments are those of Screen::init. All screens of a test share one journal, which is
  // what makes the order between scenes visible.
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
  // The menu stays on the stack beneath the game, so it gets an exit but no cleanup.
  d.pushScene(game);
  EXPECT_EQ(d.getRunningScene(), menu);  // changes with the next frame
  frames(1);
  EXPECT_EQ(d.getRunningScene(), game);
  EXPECT_EQ(d.getSceneStackDepth(), 2u);
  EXPECT_THAT(journal, ElementsAre("exit menu", "enter game"));

  journal.clear();
  // A popped scene is finished with and is cleaned up after its exit. The menu is entered a second
  // time.
  d.popScene();
  frames(1);
  EXPECT_EQ(d.getRunningScene(), menu);
  EXPECT_THAT(journal, ElementsAre("exit game", "cleanup game", "enter menu"));

  journal.clear();
  // Unlike a push, this gives up the scene it covers: the menu is cleaned up and the depth stays
  // 1.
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
  // hasEnded() turns true at once, but the scenes are taken down by the next frame.
  d.end();
  EXPECT_TRUE(d.hasEnded());
  frames(1);
  EXPECT_EQ(d.getRunningScene(), nullptr);
  // The menu had its exit when the game covered it, so only its cleanup is left. The order between
  // scenes is left open.
  EXPECT_THAT(journal, ::testing::UnorderedElementsAre("cleanup menu", "exit game", "cleanup game"));
}

TEST_F(SceneStackTest, PoppingTheLastSceneEnds) {
  Director::shared().runWithScene(screen("only"));
  Director::shared().popScene();
  // No frame is needed: popping the only scene ends the director straight away.
  EXPECT_TRUE(Director::shared().hasEnded());
}

TEST_F(SceneStackTest, BadCallsAreRefused) {
  Director& d = Director::shared();
  d.pushScene(nullptr);
  d.replaceScene(nullptr);
  d.runWithScene(nullptr);
  // Popping an empty stack neither ends the director nor logs anything, which is why only four
  // lines are expected below.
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
  // A plain function pointer, so the three wrappers below can share one table although each
  // creates a different class.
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
    // Scenes of the previous case must not stay on the stack. The journal is cleared after the
    // reset, so nothing written during the reset counts.
    Director::shared().reset();
    journal.clear();
    Director& d = Director::shared();
    Screen* from = screen("from");
    Screen* to = screen("to");
    int touchesSeen = 0;
    // Both scenes listen, so a touch that reaches either of them during the transition is counted.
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
    // 1 + (n - 2) + 1 frames make n: the transition must still be running one frame before its end
    // and be over on the next.
    frames(c.frames - 2);
    EXPECT_TRUE(d.isInTransition());
    tap({10, 10});
    EXPECT_EQ(touchesSeen, 0);
    frames(1);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), to);
    EXPECT_EQ(d.getSceneStackDepth(), 2u);
    // The old scene exits only now. It gets no cleanup, since a pushed scene leaves it on the
    // stack.
    EXPECT_THAT(journal, ElementsAre("enter from", "enter to", "exit from"));
    tap({10, 10});
    // One and not two: the covered scene's listener no longer hears the tap.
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
  // 0.5 s is 30 frames. After 29 both scenes have been entered and the old one has not yet left.
  frames(29);
  EXPECT_THAT(journal, ElementsAre("enter splash", "enter menu"));
  frames(1);
  // Being replaced, the old scene is cleaned up as well, which a push through a transition does
  // not do.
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
  // The touch is never ended by the test, so it is still held when the transition starts.
  touches().touchBegan(0, {1, 1});
  d.pushScene(TransitionSlideInR::create(0.3f, screen("second")));
  frames(1);
  EXPECT_EQ(cancels, 1);
}

// The colour of the first vertex of each drawn quad, and its x.
std::vector<std::pair<int, float>> quads(const RecordingRenderer& r) {
  std::vector<std::pair<int, float>> out;
  // The red value serves as a label for the scene that drew the quad.
  for (const auto& t : r.triangles) out.emplace_back(t.vertices[0].color.r, t.vertices[0].position.x);
  return out;
}

class TransitionDrawTest : public SceneTest {
 protected:
  // Red 10 marks the old scene and red 20 the new one. Only the old one is run here; each test
  // that needs the new one brings it in through its own transition.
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
  // Half of the 700 wide view is 350. The old scene stays in place and is drawn first, with the
  // new one over it.
  EXPECT_THAT(quads(renderer), ElementsAre(std::pair(10, 0.0f), std::pair(20, 350.0f)));
  // The offset is applied while drawing, so there is no position to put back at the end.
  EXPECT_EQ(to->getPositionX(), 0);  // the scene itself is not moved
  frames(9);
  EXPECT_THAT(quads(renderer), ElementsAre(std::pair(20, 0.0f)));
}

TEST_F(TransitionDrawTest, CrossFadeRaisesTheNewScenesOpacity) {
  Director::shared().replaceScene(TransitionCrossFade::create(0.5f, to));
  frames(15);
  ASSERT_EQ(renderer.triangles.size(), 2u);
  EXPECT_EQ(renderer.triangles[0].vertices[0].color.a, 255);
  // Half way through 30 frames the new scene is at about 255 / 2, over an old scene that stays
  // opaque.
  EXPECT_NEAR(renderer.triangles[1].vertices[0].color.a, 128, 1);
}

TEST_F(TransitionDrawTest, ZoomFlipShrinksTheOldThenGrowsTheNew) {
  Director::shared().pushScene(TransitionZoomFlipX::create(0.3f, to));
  frames(4);  // t = 0.22: the old scene at 56% width about the centre
  ASSERT_EQ(renderer.triangles.size(), 1u);
  EXPECT_EQ(renderer.triangles[0].vertices[0].color.r, 10);
  // The width factor is 1 - 2 * 4 / 18 = 0.56, so the left edge is at 350 - 194.4 = 155.6.
  EXPECT_NEAR(renderer.triangles[0].vertices[0].position.x, 350 - 350 * (1 - 2 * 4.0f / 18), 0.1);
  // 14 frames in all, four short of the end, mirrors the check above: the new scene has the same
  // 0.56 width. Only one of the two scenes is drawn at a time.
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
  // Frames stepped while the animation is stopped are not counted: 2 + 1, not 8.
  EXPECT_EQ(d.getFrameCount(), 3u);
}

// A back end that keeps showing its last frame when asked to.
class KeepingRenderer : public RecordingRenderer {
 public:
  // Answering true tells the director that the last picture still stands, so it need not draw. The
  // count shows how often it asked.
  bool keepLastFrame() override { return ++kept, true; }
  int kept = 0;
};

// Only frames that differ from the last one drawn reach the back end; any
// change to what is drawn (a move, a tint, a fade, a child added or
// removed, a new frame size) draws again.
TEST_F(SceneTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
  Director& d = Director::shared();
  KeepingRenderer renderer;
  d.setRenderer(&renderer);
  Scene* scene = runScene();
  LayerColor* panel = LayerColor::create({10, 20, 30, 255}, 100, 100);
  scene->addChild(panel);
  frames(3);
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_EQ(renderer.kept, 2);
  // The order matters, as each entry must change what the one before left: hide comes before show,
  // and the child added with tag 7 is the one removed next.
  const std::function<void()> changes[] = {
      [&] { panel->setPositionX(5); },
      [&] { panel->setColor({200, 200, 200}); },
      [&] { panel->setOpacity(100); },
      [&] { panel->setVisible(false); },
      [&] { panel->setVisible(true); },
      [&] { panel->addChild(LayerColor::create({1, 2, 3, 255}, 10, 10), 0, 7); },
      [&] { panel->removeChildByTag(7); },
      [&] { d.setFrameSize(1400, 972); },
      [&] { d.requestRedraw(); },
  };
  int expected = 1;
  for (const auto& change : changes) {
    change();
    // The first of the two frames draws the change and the second must be kept.
    frames(2);
    EXPECT_EQ(renderer.frames, ++expected) << "the change is drawn once, then kept";
  }
  d.setDrawEveryFrame(true);
  frames(3);
  // expected itself is not raised here, so the sums below start from these three extra frames.
  EXPECT_EQ(renderer.frames, expected + 3);
  EXPECT_EQ(d.getDrawnFrameCount(), unsigned(expected + 3));
  d.setDrawEveryFrame(false);

  // A back end that cannot keep its frame draws every one; so does a new one at first.
  RecordingRenderer plain;
  d.setRenderer(&plain);
  frames(3);
  EXPECT_EQ(plain.frames, 3);
  d.setRenderer(&renderer);
  frames(2);
  // The three forced frames plus one: a renderer that is set again draws its first frame afresh,
  // and the second is kept.
  EXPECT_EQ(renderer.frames, expected + 4);
}

// Bands around a design area shown whole stay clear: the scene is drawn
// within the design area then, and unclipped when the frame has its shape.
TEST_F(SceneTest, ALetterboxedFrameClipsTheSceneToTheDesignArea) {
  Director& d = Director::shared();
  RecordingRenderer renderer;
  d.setRenderer(&renderer);
  Scene* scene = runScene();
  // Larger than the design area, so without a clip it would spill into the bands.
  scene->addChild(LayerColor::create({10, 20, 30, 255}, 2000, 2000));
  d.setDesignResolutionSize(700, 1150);
  d.setFrameSize(700, 1150);
  frames(1);
  EXPECT_TRUE(renderer.clips.empty());
  d.setFrameSize(1400, 972);
  frames(1);
  ASSERT_EQ(renderer.clips.size(), 1u);
  // The clip is given in design units, not in pixels of the 1400 by 972 frame.
  EXPECT_EQ(renderer.clips[0], Rect(0, 0, 700, 1150));
  EXPECT_EQ(renderer.triangles.at(0).clipDepth, 1);
}

// What the frame loop may sleep for: nothing but input changes the screen
// before the nearest timed change.
TEST_F(SceneTest, IdleTimeIsTheTimeToTheNearestTimedChange) {
  Director& d = Director::shared();
  Scene* scene = runScene();
  frames(1);
  // Infinity means that nothing timed is due and the loop may wait for input alone.
  const double never = std::numeric_limits<double>::infinity();
  EXPECT_EQ(d.idleTime(), never) << "nothing timed";
  Node* node = Node::create();
  scene->addChild(node);
  node->schedule([](float) {}, 1.0f, "clock");
  frames(1, 0.25f);
  EXPECT_NEAR(d.idleTime(), 0.75, 1e-5);
  node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([] {})}));
  frames(1, 0.1f);
  // The delay has 0.5 - 0.1 = 0.4 s left and the clock 1 - 0.35 = 0.65, and the nearer one counts.
  EXPECT_NEAR(d.idleTime(), 0.4, 1e-5) << "the delay ends before the clock";
  Node* mover = Node::create();
  scene->addChild(mover);
  mover->runAction(MoveBy::create(1.0f, {10, 0}));
  // The move counts as soon as it is started, before any frame has stepped it.
  EXPECT_EQ(d.idleTime(), 0) << "a move changes every frame";
  mover->stopAllActions();
  d.requestRedraw();
  // The mover is stopped, so this 0 comes from the requested redraw alone. It lasts until the next
  // frame has drawn.
  EXPECT_EQ(d.idleTime(), 0);
  frames(1, 0.1f);
  // The delay has now had two frames of 0.1 s: 0.5 - 0.2 = 0.3.
  EXPECT_NEAR(d.idleTime(), 0.3, 1e-5);
  node->scheduleUpdate();
  EXPECT_EQ(d.idleTime(), 0) << "a per-frame update";
  node->unscheduleUpdate();
  d.pushScene(Scene::create());
  EXPECT_EQ(d.idleTime(), 0) << "a scene change waits";
  frames(1);
  EXPECT_EQ(d.idleTime(), never) << "the covered scene's clock and delay are paused";
  d.popScene();
  frames(1);
  // The first scene is running again with its clock and delay, but with the animation stopped
  // neither can come due.
  d.stopAnimation();
  EXPECT_EQ(d.idleTime(), never);
}

}  // namespace
}  // namespace engine
