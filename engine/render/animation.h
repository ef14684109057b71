// Frame animation: a list of sprite frames shown one after another, each for
// the same delay. Animate plays one pass on a Sprite; wrap it in a
// RepeatForever to loop it.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "engine/scene/action.h"

namespace engine {

class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame);

  void addSpriteFrame(SpriteFrame* frame);
  // The whole image as a frame; false (nothing added) when it is missing.
  bool addSpriteFrameWithFile(const std::string& imageName);

  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
  float getDuration() const { return delay_ * float(frames_.size()); }

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
};

class Animate : public ActionInterval {
 public:
  // Null when the animation is null or has no frames.
  static Animate* create(Animation* animation);
  bool init(Animation* animation);

  // The target must be a Sprite; any other node is left alone.
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RefPtr<Animation> animation_;
  int shown_ = -1;
};

}  // namespace engine
