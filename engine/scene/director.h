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
#include "engine/scene/detail/frame_record.h"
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
  // and drain the reference pool. The frame is drawn only when it differs
  // from the last one drawn (or a redraw is asked for, or every frame is to
  // be drawn); otherwise the back end keeps showing the last one.
  void mainLoop(float dt);
  // Seconds of frame time during which nothing drawn changes by itself:
  // 0 while a scene change waits, something moves every frame or a redraw
  // is asked for; the time to the next due schedule or the next step of a
  // timed action; infinity when nothing is timed (or the animation is
  // stopped). Only input can change the screen before then.
  double idleTime() const;
  // The next frame is drawn even if it shows nothing new (the window was
  // uncovered, say).
  void requestRedraw() { redraw_ = true; }
  // Draw every frame, changed or not (comparisons, measures).
  void setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
  // Frames drawn into the renderer (a frame kept as it was is not counted).
  unsigned getDrawnFrameCount() const { return drawnFrames_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds);  // the frame time the platform aims at
  double getAnimationInterval() const { return interval_; }
  unsigned getFrameCount() const { return frames_; }

  // ---- Resolution -------------------------------------------------------
  // The design area is scaled uniformly and centred in the frame. When the
  // frame has the design's shape (it crops less than a design point either
  // way, as the design size chosen for a frame does) the no-border policy
  // holds: the larger of frame/design per axis, filling the frame. Any other
  // frame (a window resized, full screen) shows the design area whole: the
  // smaller ratio, with black bands beside or above and below
  // it, where nothing is drawn.
  void setFrameSize(float widthPixels, float heightPixels);
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height);
  Size getWinSize() const { return design_; }   // the design size
  // The part of the design area that is on screen: the visible size is
  // frame / scale where the no-border policy crops, else the design size.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;                // (design - visible) / 2
  float getContentScale() const;                // pixels per design point
  // The frame shows bands outside the design area.
  bool isLetterboxed() const;
  // World (design) points to frame pixels with y down, and back.
  AffineTransform getWorldToPixels() const;
  Vec2 pixelToWorld(Vec2 pixelYDown) const;

  void setRenderer(Renderer* renderer);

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
  Vec2 frameOrigin() const;  // the world point at the frame's lower-left corner

  std::vector<RefPtr<Scene>> stack_;
  RefPtr<Scene> running_;
  bool pending_ = false;
  bool ended_ = false;
  bool animating_ = true;
  double interval_ = 1.0 / 60;
  unsigned frames_ = 0;
  Size frame_{700, 1150}, design_{700, 1150};
  Renderer* renderer_ = nullptr;
  // The last frame drawn into the renderer, and the one being recorded.
  FrameRecord shown_, next_;
  bool redraw_ = false, drawEveryFrame_ = false;
  unsigned drawnFrames_ = 0;
  Scheduler scheduler_;
  ActionManager actions_;
  TouchDispatcher touches_;
};

}  // namespace engine
