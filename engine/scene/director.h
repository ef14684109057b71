// The director: the scene stack, the frame loop in simulated time, the
// design resolution, and the owner of the scheduler, the action manager and
// the touch dispatcher.
//
// Scene changes. runWithScene shows its scene at once. replaceScene,
// pushScene and popScene change the stack at once, and the running scene
// changes at the start of the next frame: the outgoing scene gets onExit
// (and cleanup when it left the stack), the incoming one onEnter, and a
// scene shown again after a pop gets onEnter again. A transition scene
// (transition.h) passed to replace or push plays first: the incoming scene
// enters when the transition starts, the outgoing one exits when it ends,
// and no touch reaches either scene meanwhile. popScene is immediate (no
// transition).
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene/detail/action_manager.h"
#include "engine/scene/detail/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"

namespace engine {

class TransitionScene;

class Director {
 public:
  static Director& shared();

  // ---- Scenes -----------------------------------------------------------
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();  // popping the last scene ends the director
  // Asks the program to leave its loop (hasEnded() is true at once); the
  // scenes exit and are cleaned up at the start of the next frame.
  void end();
  bool hasEnded() const { return ended_; }

  // The scene drawn now (a transition while one plays), or null.
  Scene* getRunningScene() const { return running_.get(); }
  size_t getSceneStackDepth() const { return stack_.size(); }
  bool isInTransition() const;

  // ---- Frame loop -------------------------------------------------------
  // One frame of dt seconds of simulated time: apply a pending scene change,
  // tick the scheduler and the actions (unless the animation is stopped),
  // draw the running scene (when a renderer is set and the animation runs),
  // and drain the reference pool.
  void mainLoop(float dt);
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds);  // the frame time the platform aims at
  double getAnimationInterval() const { return interval_; }
  unsigned getFrameCount() const { return frames_; }

  // ---- Resolution -------------------------------------------------------
  // The no-border policy: the design area is scaled by the larger of
  // frame/design per axis and fills the frame, the overflow is cropped.
  void setFrameSize(float widthPixels, float heightPixels);
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height);
  Size getWinSize() const { return design_; }   // the design size
  Size getVisibleSize() const;                  // frame / scale
  Vec2 getVisibleOrigin() const;                // (design - visible) / 2
  float getContentScale() const;                // pixels per design point
  // World (design) points to frame pixels with y down, and back.
  AffineTransform getWorldToPixels() const;
  Vec2 pixelToWorld(Vec2 pixelYDown) const;

  void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }
  TouchDispatcher& touchDispatcher() { return touches_; }

  // Back to a fresh state (tests): scenes exit and are cleaned up, every
  // schedule, action and listener is dropped, the pool is drained.
  void reset();

  // Called by a transition when its time is over.
  void finishTransition(TransitionScene* transition);

 private:
  Director() = default;
  ~Director();
  void applyPendingScene();
  void leave(Scene* scene);
  bool onStack(const Scene* scene) const;
  void draw();

  std::vector<RefPtr<Scene>> stack_;
  RefPtr<Scene> running_;
  bool pending_ = false;
  bool ended_ = false;
  bool animating_ = true;
  double interval_ = 1.0 / 60;
  unsigned frames_ = 0;
  Size frame_{700, 1150}, design_{700, 1150};
  Renderer* renderer_ = nullptr;
  Scheduler scheduler_;
  ActionManager actions_;
  TouchDispatcher touches_;
};

}  // namespace engine
