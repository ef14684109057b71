// Schedules: per-frame updates, interval call-backs with the real elapsed
// time, unscheduling, and pausing with the node and the animation loop.
#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

class Counter : public Node {
 public:
  void update(float dt) override { ++updates, total += dt; }
  void tick(float dt) { ++ticks, ticked += dt; }
  int updates = 0, ticks = 0;
  float total = 0, ticked = 0;
};

class SchedulerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    scene = runScene();
    node = create<Counter>();
    scene->addChild(node);
  }
  Scene* scene = nullptr;
  Counter* node = nullptr;
};

TEST_F(SchedulerTest, UpdateRunsEveryFrameUntilUnscheduled) {
  node->scheduleUpdate();
  node->scheduleUpdate();  // twice is once
  frames(10);
  EXPECT_EQ(node->updates, 10);
  EXPECT_NEAR(node->total, 10 * kFrame, 1e-5);
  node->unscheduleUpdate();
  frames(10);
  EXPECT_EQ(node->updates, 10);
}

TEST_F(SchedulerTest, IntervalCallBackGetsTheRealElapsedTime) {
  std::vector<float> calls;
  node->schedule([&calls](float dt) { calls.push_back(dt); }, 1.0f, "clock");
  frames(59);
  EXPECT_TRUE(calls.empty());
  frames(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 1.0f, 1e-4);
  frames(120);
  EXPECT_EQ(calls.size(), 3u);

  // Uneven frames: each call gets all the time since the previous one.
  calls.clear();
  for (float dt : {0.7f, 0.7f, 0.2f, 1.5f, 0.3f}) frames(1, dt);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[0], 1.4f, 1e-4);
  EXPECT_NEAR(calls[1], 1.7f, 1e-4);
}

TEST_F(SchedulerTest, RescheduleRestartsTheIntervalAndUnscheduleStopsIt) {
  int calls = 0;
  node->schedule([&calls](float) { ++calls; }, 1.0f, "clock");
  frames(50);
  node->unschedule("clock");
  node->schedule([&calls](float) { ++calls; }, 1.0f, "clock");
  EXPECT_TRUE(node->isScheduled("clock"));
  frames(50);
  EXPECT_EQ(calls, 0);
  frames(10);
  EXPECT_EQ(calls, 1);
  node->unschedule("clock");
  EXPECT_FALSE(node->isScheduled("clock"));
  frames(120);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, MemberFunctionCanBeScheduled) {
  node->schedule(&Counter::tick, 0.5f, "tick");
  frames(60);
  EXPECT_EQ(node->ticks, 2);
  EXPECT_NEAR(node->ticked, 1.0f, 1e-4);
}

TEST_F(SchedulerTest, ZeroIntervalRunsEveryFrame) {
  int calls = 0;
  node->schedule([&calls](float) { ++calls; }, 0, "tick");
  frames(5);
  EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, CallBackMayUnscheduleItselfAndScheduleAnother) {
  int first = 0, second = 0;
  node->schedule(
      [&](float) {
        ++first;
        node->unschedule("first");
        node->schedule([&second](float) { ++second; }, 0, "second");
      },
      0, "first");
  frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // added during the tick: from the next frame
  frames(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, PausedOffStageAndWithTheAnimationLoopStoppedForGoodOnCleanup) {
  int calls = 0;
  node->scheduleUpdate();
  node->schedule([&calls](float) { ++calls; }, 0, "tick");

  Director::shared().stopAnimation();
  frames(5);
  EXPECT_EQ(node->updates, 0);
  Director::shared().startAnimation();

  node->retain();
  node->removeFromParent(false);
  frames(5);
  EXPECT_EQ(node->updates, 0);
  EXPECT_EQ(calls, 0);
  scene->addChild(node);
  frames(1);
  EXPECT_EQ(node->updates, 1);
  EXPECT_EQ(calls, 1);

  node->removeFromParent(true);
  scene->addChild(node);
  frames(5);
  EXPECT_EQ(node->updates, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(node->isScheduled("tick"));
  node->release();
}

// Removes itself from its parent in its own update, as a finished particle
// burst does; only the parent holds it.
class SelfRemover : public Node {
 public:
  void update(float) override {
    removeFromParent(true);
    setTag(99);  // still alive here
  }
};

TEST_F(SchedulerTest, NodeMayRemoveItselfDuringItsUpdate) {
  SelfRemover* burst = create<SelfRemover>();
  scene->addChild(burst);
  frames(1);  // drains the pool: only the scene holds it
  burst->scheduleUpdate();
  frames(2);
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // just the counter
}

TEST_F(SchedulerTest, NodeDestroyedWithoutCleanupLeavesNoEntryBehind) {
  Counter* orphan = create<Counter>();
  orphan->scheduleUpdate();
  orphan->schedule([](float) {}, 0, "tick");
  frames(1);  // the pool frees it: its entries must go with it
  frames(3);
  EXPECT_FALSE(Director::shared().scheduler().isUpdateScheduled(orphan));
}

}  // namespace
}  // namespace engine
