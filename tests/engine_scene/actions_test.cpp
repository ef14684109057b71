// Actions: exact timing in simulated time, sequences carrying leftover time,
// composites, call-back senders and actions that remove their node.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/layer.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

// Starts actions on a node in a running scene, steps time by whole frames and compares the node's
// state with values worked out by hand. SetUp builds a new scene and node for every test, so a
// test only has to start its action, call frames() and read the result. A frame lasts 1/60 s
// unless a step is given, so 6 frames are 0.1 s and 18 are 0.3 s. Tests that look at an action or
// a node after it has been let go hold their own reference first.
class ActionsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    scene = runScene();
    node = Node::create();
    scene->addChild(node);
  }
  // The frame (1-based) on which `done` first turned true; 0 if never.
  static int frameWhen(const std::function<bool()>& done, int limit = 600) {
    // The frame is stepped before the condition is asked, so a condition that was true beforehand
    // still gives 1. The default limit is 10 s of frames.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return 0;
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
};

struct TimingCase {
  float duration;
  float dt;
  int frame;  // the frame the action ends on
};

TEST_F(ActionsTest, IntervalEndsOnTheFrameItsTimeIsReached) {
  // The last frame may overrun the duration: 1.0 s by 0.3 s has had 0.9 s after three frames and
  // ends on the fourth. No duration at all still takes one frame.
  const TimingCase cases[] = {
      {0.3f, 1.0f / 60, 18}, {0.1f, 1.0f / 60, 6}, {0.6f, 1.0f / 60, 36}, {1.2f, 1.0f / 60, 72},
      {0.5f, 1.0f / 30, 15}, {0.2f, 0.25f, 1},     {1.0f, 0.3f, 4},       {0.0f, 1.0f / 60, 1},
      {0.3f, 0.1f, 3},  // three float tenths fall just short of 0.3f
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.duration) + " s by frames of " + std::to_string(c.dt));
    node->setPosition(0, 0);
    // The node drops a finished action, yet the loop asks it isDone() after that, so the test
    // needs a reference of its own.
    const RefPtr<Action> move(node->runAction(MoveTo::create(c.duration, {100, 0})));
    int frame = 0;
    // The cap turns an action that never ends into a failed frame count instead of a hang.
    while (!move->isDone() && frame < 1000) {
      frames(1, c.dt);
      ++frame;
    }
    EXPECT_EQ(frame, c.frame);
    // Exact equality: a frame that overruns, such as 0.25 s for a 0.2 s move, must stop at 100 and
    // not pass it.
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionsTest, MoveIsInterpolatedInBetween) {
  node->setPosition(10, 20);
  node->runAction(MoveTo::create(0.4f, {50, 60}));
  frames(12);  // 0.2 s
  // Half of 0.4 s has gone, so x is half way from 10 to 50 and y half way from 20 to 60.
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  // 0.25 s frames: the first move ends 0.05 s into the second frame, so the
  // second move has had 0.05 s of its 0.2 s by the end of that frame.
  node->runAction(Sequence::create({MoveBy::create(0.2f, {100, 0}), MoveBy::create(0.2f, {0, 100})}));
  frames(1, 0.25f);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  // 0.05 s of 0.2 s is a quarter of 100. If the leftover time were lost, y would still be 0 here.
  EXPECT_NEAR(node->getPositionY(), 25, 1e-3);
}

TEST_F(ActionsTest, CallAfterADelayRunsOnTheFrameTheDelayEnds) {
  int calls = 0;
  node->runAction(Sequence::create({DelayTime::create(0.3f), CallFunc::create([&calls] { ++calls; })}));
  EXPECT_EQ(frameWhen([&] { return calls > 0; }), 18);
  // Running on well past the end shows that the finished sequence does not call again.
  frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, CallBackReceivesTheNodeThatRanTheTimeline) {
  Node* sender = nullptr;
  // The call-back sits in a Repeat inside a Sequence, so the node has to be handed down through
  // both to reach it.
  node->runAction(Sequence::create(
      {DelayTime::create(0.1f), Repeat::create(CallFunc::create([&sender](Node* s) { sender = s; }), 1)}));
  frames(6);
  EXPECT_EQ(sender, node);
}

TEST_F(ActionsTest, SequenceOfOneCallBackRunsOnTheFirstFrame) {
  int calls = 0;
  // The whole sequence has no length, so nothing but the first step can trigger the call.
  node->runAction(Sequence::create({CallFunc::create([&calls] { ++calls; })}));
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, ZeroLengthMoveInARepeatedSequenceAppliesAtOnce) {
  // The hint pointer: out by 20 in 0.6 s, back in no time, for ever.
  node->setPosition(100, 50);
  node->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(0.6f, {20, 0}), MoveBy::create(0, {-20, 0})})));
  // 18 frames are 0.3 s, half of the way out: 100 + 10.
  frames(18);
  EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
  frames(18);  // 0.6 s: the pass ends and the zero-length move snaps back
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  // 0.15 s into the second pass is a quarter of 20, counted from 100 again.
  frames(9);
  EXPECT_NEAR(node->getPositionX(), 105, 1e-3);
  // A pass is 36 frames and 9 of this one are spent, so the count stops exactly at the end of a
  // pass, where x is back at 100.
  frames(36 * 10 - 9);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-2);  // no drift over many passes
}

TEST_F(ActionsTest, RepeatRunsTheGivenNumberOfPasses) {
  int calls = 0;
  node->runAction(Repeat::create(
      Sequence::create({DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; })}), 3));
  // One pass is 6 frames. The next 12 finish passes two and three, and the 60 after them would
  // show a fourth.
  frames(6);
  EXPECT_EQ(calls, 1);
  frames(12);
  EXPECT_EQ(calls, 3);
  frames(60);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, FadesAndScaleAndRotation) {
  node->setOpacity(0);
  node->runAction(FadeIn::create(0.3f));
  frames(9);
  // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(node->getOpacity(), 128, 1);
  frames(9);
  EXPECT_EQ(node->getOpacity(), 255);

  node->runAction(FadeTo::create(0.2f, 180));
  frames(12);
  EXPECT_EQ(node->getOpacity(), 180);
  // This fade starts from the 180 left by the one before, not from full opacity.
  node->runAction(FadeOut::create(0.2f));
  frames(12);
  EXPECT_EQ(node->getOpacity(), 0);

  node->setScale(0);
  node->runAction(ScaleTo::create(0.5f, 1));
  // Scale and rotation run together: the scale is over after 30 frames (0.5 s), the rotation after
  // 30 + 42 = 72 (1.2 s).
  node->runAction(RotateBy::create(1.2f, -360));
  frames(30);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1);
  frames(42);
  // The angle stays at -360 and is not wrapped round to 0.
  EXPECT_NEAR(node->getRotation(), -360, 1e-3);
}

TEST_F(ActionsTest, BackOutOvershootsAndSettles) {
  EXPECT_FLOAT_EQ(EaseBackOut::ease(0), 0);
  EXPECT_FLOAT_EQ(EaseBackOut::ease(1), 1);
  // Above 1 before the end means the eased action goes past its target and comes back to it.
  EXPECT_GT(EaseBackOut::ease(0.7f), 1);

  node->setScale(0);
  node->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1)));
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    // The peak falls between start and end, so the scale is sampled after every one of the 30
    // frames.
    frames(1);
    highest = std::max(highest, node->getScaleX());
  }
  EXPECT_GT(highest, 1.05f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1);
}

TEST_F(ActionsTest, TwoActionsRunAtOnceOnOneNode) {
  // The dialog's close: a fade in parallel with wait, move, remove.
  node->setPosition(0, 0);
  node->runAction(FadeOut::create(0.2f));
  node->runAction(Sequence::create({DelayTime::create(0.2f), MoveTo::create(0.3f, {0, -1150}), RemoveSelf::create()}));
  frames(12);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
  // 0.15 s of the 0.3 s move, so half of -1150.
  frames(9);
  EXPECT_NEAR(node->getPositionY(), -575, 1e-2);
  // RemoveSelf takes the node out of its scene within the next 9 frames. This reference keeps it
  // readable for the checks, and the release below balances it.
  node->retain();
  frames(9);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  node->release();
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart) {
  node->setPosition(0, 0);
  const RefPtr<Action> both(node->runAction(Spawn::create({MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.4f, {0, 10})})));
  // The 0.2 s part is complete now, but the spawn goes on until its 0.4 s part is.
  frames(12);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  EXPECT_FALSE(both->isDone());
  frames(12);
  EXPECT_TRUE(both->isDone());
  EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

TEST_F(ActionsTest, MoveByAddsToOtherChangesOfThePosition) {
  node->setPosition(0, 0);
  node->runAction(MoveBy::create(0.2f, {100, 0}));
  frames(6);
  node->setPositionY(30);  // a drag meanwhile
  // x is 50 here and becomes 55. The move adds its remaining 50 to that, giving 105; a move that
  // wrote positions counted from its start would give 100 and set y back to 0.
  node->setPositionX(node->getPositionX() + 5);
  frames(6);
  EXPECT_NEAR(node->getPositionX(), 105, 1e-3);
  EXPECT_FLOAT_EQ(node->getPositionY(), 30);
}

TEST_F(ActionsTest, RemovalWithCleanupStopsActionsAndWithoutDoesNot) {
  Node* kept = Node::create();
  scene->addChild(kept);
  node->runAction(MoveBy::create(1, {100, 0}));
  kept->runAction(MoveBy::create(1, {100, 0}));
  frames(6);
  // Held so that its actions can still be counted once the scene has let it go.
  node->retain();
  node->removeFromParent(true);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  kept->removeFromParent(false);
  EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);  // waits off the stage
  const float x = kept->getPositionX();
  frames(6);
  EXPECT_FLOAT_EQ(kept->getPositionX(), x);
  // Back in the scene, the action goes on from where it paused without being started again.
  scene->addChild(kept);
  frames(6);
  EXPECT_GT(kept->getPositionX(), x);
  node->release();
}

TEST_F(ActionsTest, CallBackThatRemovesItsNodeEndsTheTimeline) {
  int after = 0;
  // The node is removed while its own sequence is being stepped. The second call-back has no delay
  // before it, so it would run at once if the sequence did not stop there.
  node->runAction(Sequence::create({CallFunc::create([](Node* n) { n->removeFromParent(true); }),
                                    CallFunc::create([&after] { ++after; })}));
  frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, StopAllActionsAndStopByTag) {
  // runAction returns the action it was given, so a tag can still be set after the start.
  Action* a = node->runAction(MoveBy::create(1, {100, 0}));
  a->setTag(7);
  node->runAction(FadeOut::create(1));
  EXPECT_EQ(node->getActionByTag(7), a);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StoppedAnimationFreezesActions) {
  node->setPosition(0, 0);
  node->runAction(MoveBy::create(0.2f, {100, 0}));
  frames(6);
  Director::shared().stopAnimation();
  // 60 frames would finish the move many times over if time reached it.
  frames(60);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  Director::shared().startAnimation();
  // Six frames are exactly the missing 0.1 s: the stopped time is not made up afterwards.
  frames(6);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionsTest, BadArgumentsGiveNoAction) {
  EXPECT_EQ(Sequence::create({MoveBy::create(1, {}), nullptr}), nullptr);
  EXPECT_EQ(Spawn::create({nullptr}), nullptr);
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
  EXPECT_EQ(node->runAction(nullptr), nullptr);
  // One line is logged for each of the six refused calls above.
  EXPECT_EQ(logged().size(), 6u);
  // A negative duration counts as none.
  EXPECT_FLOAT_EQ(MoveBy::create(-1, {})->getDuration(), 0);
}

TEST_F(ActionsTest, ShowAndHide) {
  node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create()}));
  // Hide takes no time, so the delay gets this whole frame and ends on the sixth, where Show runs.
  frames(1);
  EXPECT_FALSE(node->isVisible());
  frames(5);
  EXPECT_TRUE(node->isVisible());
}

// How long an action can go without stepping and show the same: a delay
// its time left, a sequence that of its running part, a spawn its soonest
// running part, a repeat that of its pass, a move nothing.
TEST_F(ActionsTest, TimeToNextChangeFollowsTheRunningPart) {
  auto call = [] { return CallFunc::create([] {}); };
  struct Case {
    const char* what;
    // A factory, so that each case builds its action when its turn comes.
    std::function<Action*()> make;
    float after;
    double quiet;
  };
  // For example, 0.5 s into a repeated 0.4 s delay is 0.1 s into the second pass, leaving 0.3. For
  // the endless one, 0.35 s is 0.15 s into the second 0.2 s pass, leaving 0.05.
  const Case cases[] = {
      {"a delay", [] { return DelayTime::create(1.0f); }, 0.25f, 0.75},
      {"a move", [] { return MoveBy::create(1.0f, {10, 0}); }, 0.25f, 0},
      {"a delay, then a call-back", [&] { return Sequence::create({DelayTime::create(0.5f), call()}); }, 0.2f, 0.3},
      {"a move, then a delay, in the move", [] { return Sequence::create({MoveBy::create(0.3f, {1, 0}), DelayTime::create(1)}); },
       0.1f, 0},
      {"a move, then a delay, in the delay", [] { return Sequence::create({MoveBy::create(0.3f, {1, 0}), DelayTime::create(1)}); },
       0.5f, 0.8},
      {"two delays side by side", [] { return Spawn::create({DelayTime::create(0.5f), DelayTime::create(1.0f)}); }, 0.2f, 0.3},
      {"two delays side by side, one over", [] { return Spawn::create({DelayTime::create(0.5f), DelayTime::create(1.0f)}); },
       0.7f, 0.3},
      {"a repeated delay", [] { return Repeat::create(DelayTime::create(0.4f), 3); }, 0.5f, 0.3},
      {"a delay and a call-back for ever", [&] { return RepeatForever::create(Sequence::create({DelayTime::create(0.2f), call()})); },
       0.35f, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Action* action = node->runAction(c.make());
    // All the time passes in one frame, so the answer also depends on leftover time being carried
    // into the next part or pass.
    frames(1, c.after);
    EXPECT_NEAR(action->timeToNextChange(), c.quiet, 1e-5);
    // Leaves the node empty for the next case. The action must not be used after this.
    node->stopAllActions();
  }
}

}  // namespace
}  // namespace engine
