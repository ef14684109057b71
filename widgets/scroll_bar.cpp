#include "widgets/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"

using engine::Size;
using engine::Vec2;

namespace {

// Content sizes closer than this are the same size: no new slider length.
constexpr float kSizeEpsilon = 0.00001f;
// A vertical slider is at least this many times as long as it is wide.
constexpr float kMinLengthPerWidth = 4;

Vec2 onAxis(int axis, float value) { return axis ? Vec2{0, value} : Vec2{value, 0}; }

}  // namespace

ScrollBar* ScrollBar::create(const std::string& trackImage, const std::string& sliderImage,
                             engine::TableView* tableView, SclBarDirection direction) {
  return create(engine::Scale9Sprite::create(trackImage), engine::Scale9Sprite::create(sliderImage), tableView,
                direction);
}

ScrollBar* ScrollBar::create(engine::Scale9Sprite* track, engine::Scale9Sprite* slider, engine::TableView* tableView,
                             SclBarDirection direction) {
  return engine::createWith<ScrollBar>(
      [&](ScrollBar& bar) { return bar.myInit(track, slider, tableView, direction); });
}

bool ScrollBar::myInit(engine::Scale9Sprite* track, engine::Scale9Sprite* slider, engine::TableView* tableView,
                       SclBarDirection direction) {
  if (!Layer::init() || !track || !slider || !tableView) return false;
  if (direction != SclBarVertical && direction != SclBarHorizontal) return false;
  track_ = track;
  slider_ = slider;
  tableView_ = tableView;
  direction_ = direction;
  contentSize_ = tableView->getContainer()->getContentSize();
  viewSize_ = tableView->getViewSize();
  const Size image = track->getContentSize();
  barWidth_ = image.width;
  if (direction_ == SclBarVertical) {
    track->setContentSize({image.width, viewSize_.height});
    track->setPosition(image.width / 2, 0);
    slider->setPositionX(image.width / 2);
  } else {
    track->setContentSize({viewSize_.width, image.height});
    track->setPosition(0, -image.height / 2);
    slider->setPositionY(-image.height / 2);
  }
  addChild(track, 0);
  updateSlider();
  addChild(slider, 1);
  scheduleUpdate();

  // A cancelled touch (the window lost the pointer, the scene changed) ends the drag too.
  listener_ = engine::TouchListener::calling(this, &ScrollBar::began, &ScrollBar::moved, &ScrollBar::ended,
                                             &ScrollBar::ended);
  return true;
}

void ScrollBar::onEnter() {
  Layer::onEnter();
  engine::Director::shared().touchDispatcher().addListener(listener_.get(), this);
}

void ScrollBar::onExit() {
  engine::Director::shared().touchDispatcher().removeListener(listener_.get());
  dragging_ = false;
  Layer::onExit();
}

void ScrollBar::SetWidth(int width) {
  barWidth_ = float(width);
  if (direction_ == SclBarVertical) {
    track_->setContentSize({barWidth_, viewSize_.height});
    track_->setPositionX(barWidth_ / 2);
    slider_->setContentSize({barWidth_, slider_->getContentSize().height});
    slider_->setPositionX(track_->getContentSize().width / 2);
  }
  updateSlider();
}

void ScrollBar::SetTableView(engine::TableView* tableView) {
  if (!tableView) return;
  tableView_ = tableView;
  viewSize_ = tableView->getViewSize();
  updateSlider();
}

void ScrollBar::updateSlider() {
  const int a = axis();
  const float view = along(viewSize_, a);
  const float content = along(contentSize_, a);
  // An empty table has nothing to scroll: the ratio counts as 1.
  const float ratio = content > 0 ? view / content : 1;
  float length = view * ratio;
  const Size size = slider_->getContentSize();
  if (direction_ == SclBarVertical) {
    length = std::max(length, kMinLengthPerWidth * size.width);
    slider_->setContentSize({size.width, length});
  } else {
    slider_->setContentSize({length, size.height});
  }
  setVisible(ratio < 1);
}

// Never negative, even when the minimum length makes the slider longer than the view.
float ScrollBar::travel() const { return std::max(0.0f, (along(viewSize_, axis()) - sliderLength()) / 2); }

void ScrollBar::update(float) {
  const Size now = tableView_->getContainer()->getContentSize();
  if (std::fabs(now.height - contentSize_.height) > kSizeEpsilon ||
      std::fabs(now.width - contentSize_.width) > kSizeEpsilon) {
    contentSize_ = now;
    updateSlider();
  }
  if (!isVisible()) return;  // the content fits: the slider's place means nothing
  const int a = axis();
  const float view = along(viewSize_, a), content = along(contentSize_, a);
  const float half = (content - view) / 2;
  const float p = (along(tableView_->getContentOffset(), a) + half) / (view - content) * (view - sliderLength());
  if (std::fabs(p) > travel()) return;  // bouncing beyond an end
  if (a)
    slider_->setPositionY(p);
  else
    slider_->setPositionX(p);
}

// Moves the table's offset by what a slider move of `sliderMove` stands for.
void ScrollBar::scrollBySlider(float sliderMove) {
  const int a = axis();
  const float view = along(viewSize_, a), content = along(contentSize_, a);
  const float offset = along(offsetStart_, a) + sliderMove / (sliderLength() - view) * (content - view);
  tableView_->setContentOffset(onAxis(a, offset), false);
}

bool ScrollBar::began(const engine::Touch& touch) {
  // A hidden bar claims no touch (the dispatcher skips it too).
  if (!isVisibleOnScreen()) return false;
  sliderStart_ = slider_->getPosition();
  offsetStart_ = tableView_->getContentOffset();
  touchStart_ = touch.getLocation();
  const Vec2 q = convertToNodeSpace(touchStart_);
  if (!track_->getBoundingBox().containsPoint(q)) return false;
  if (slider_->getBoundingBox().containsPoint(q)) {
    dragging_ = true;
    return true;
  }
  // On the track: the slider's near edge comes to the touch.
  const int a = axis();
  const float at = along(q, a), start = along(sliderStart_, a), half = sliderLength() / 2;
  scrollBySlider(at > 0 ? (at - start) - half : (at - start) + half);
  return true;
}

void ScrollBar::moved(const engine::Touch& touch) {
  if (!dragging_) return;
  const int a = axis();
  const float start = along(sliderStart_, a);
  const float target = std::clamp(start + along(touch.getLocation() - touchStart_, a), -travel(), travel());
  scrollBySlider(target - start);
}
