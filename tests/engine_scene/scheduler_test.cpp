// Schedules: per-frame updates, interval call-backs once per interval, unscheduling, and pausing with the node and the animation loop.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>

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

// An interval call-back is called once for every interval of frame time
// that has passed, with the interval as its argument: the calls after each
// frame are the whole intervals in the time so far, however the frames fall.
TEST_F(SchedulerTest, IntervalCallBackFiresOncePerIntervalAndCarriesTheRest) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> uneven(0.004f, 0.05f);
  std::vector<float> manySmall(2000);
  for (float& dt : manySmall) dt = uneven(random);
  struct Case {
    const char* name;
    std::vector<float> frames;
  };
  const Case cases[] = {
      {"exact frames", std::vector<float>(185, kFrame)},
      {"uneven frames shorter than the interval", manySmall},
      // 1.4 s: one call, 0.4 carried; 2.1 s after the 1.5 s frame: the second and third.
      {"frames longer than the interval", {0.7f, 0.7f, 0.2f, 1.5f, 0.3f, 2.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> calls;
    node->schedule([&calls](float dt) { calls.push_back(dt); }, 1.0f, "clock");
    double time = 0;
    size_t before = 0;
    for (float dt : c.frames) {
      frames(1, dt);
      time += dt;
      ASSERT_EQ(calls.size(), size_t(std::floor(time + 1e-5)));
      // A frame no longer than the interval makes at most one call due.
      if (dt <= 1.0f) {
        EXPECT_LE(calls.size() - before, 1u);
      }
      before = calls.size();
    }
    for (float argument : calls) EXPECT_EQ(argument, 1.0f);
    node->unschedule("clock");
  }
}

// A frame after hours away (a suspended machine, a frozen window) catches up
// a few calls, not one per interval of the time away, and the clock goes on
// from there at its pace.
TEST_F(SchedulerTest, AStallCatchesUpAFewCallsNotHours) {
  int calls = 0;
  node->schedule([&calls](float) { ++calls; }, 1.0f, "clock");
  frames(1, 0.5f);
  frames(1, 8 * 3600.0f);
  EXPECT_EQ(calls, 6);  // the interval due, and five seconds more
  frames(2, 0.5f);
  EXPECT_EQ(calls, 7);
}

TEST_F(SchedulerTest, TimeToNextCallIsTheNearestDueEntryOfARunningNode) {
  Scheduler& scheduler = Director::shared().scheduler();
  EXPECT_EQ(scheduler.timeToNextCall(), std::numeric_limits<double>::infinity());
  node->schedule([](float) {}, 1.0f, "clock");
  node->schedule([](float) {}, 0.25f, "quick");
  frames(1, 0.1f);
  EXPECT_NEAR(scheduler.timeToNextCall(), 0.15, 1e-5);
  frames(1, 0.2f);  // "quick" came due and carried 0.05
  EXPECT_NEAR(scheduler.timeToNextCall(), 0.2, 1e-5);
  node->retain();
  node->removeFromParent(false);  // off the stage: nothing of it is due
  EXPECT_EQ(scheduler.timeToNextCall(), std::numeric_limits<double>::infinity());
  scene->addChild(node);
  node->release();
  node->scheduleUpdate();
  EXPECT_EQ(scheduler.timeToNextCall(), 0);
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
