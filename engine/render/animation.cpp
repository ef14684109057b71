#include "engine/render/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
  return engine::create<Animation>(frames, delayPerFrame);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
  delay_ = std::max(0.0f, delayPerFrame);
  for (SpriteFrame* f : frames) addSpriteFrame(f);
  return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  // Nulls are dropped, so a list of nothing but nulls leaves no frames and Animate::init refuses
  // it.
  if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& imageName) {
  SpriteFrame* frame = SpriteFrame::create(imageName);
  addSpriteFrame(frame);
  return frame != nullptr;
}

Animate* Animate::create(Animation* animation) { return engine::create<Animate>(animation); }

bool Animate::init(Animation* animation) {
  if (!animation || animation->getFrames().empty()) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No index equals -1, so the first update of a new run sets its frame.
  shown_ = -1;
}

double Animate::quietAt(double time) const {
  const double delay = animation_->getDelayPerUnit();
  if (delay <= 0) return 0;
  // The same slack as update, so the wake comes on the frame that shows it.
  const double next = (std::floor(time / delay + 1e-4) + 1) * delay;
  return std::max(0.0, next - time - 1e-4 * delay);
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(getTarget());
  if (!sprite) return;
  const auto& frames = animation_->getFrames();
  // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which the clamp brings back to 3.
  const int n = int(frames.size());
  // Frame i shows during [i, i + 1) delays; the slack keeps a frame boundary
  // reached by summed float steps on the later frame.
  const int index = std::clamp(int(std::floor(double(t) * n + 1e-4)), 0, n - 1);
  if (index == shown_) return;
  shown_ = index;
  sprite->setSpriteFrame(frames[size_t(index)].get());
}

}  // namespace engine
