// A track with a slider beside a table view: the slider's length shows how
// much of the content is in view, its place follows the table's offset every
// frame, dragging it scrolls the table and touching the track off the slider
// jumps there. Hidden while the whole content fits in the view.
//
// The bar's origin is the middle of one long side of the track: a vertical
// track spans y = -view height / 2 .. +view height / 2 and x = 0 .. bar width.
#pragma once

#include <string>

#include "engine/render/scale9_sprite.h"
#include "engine/scene/layer.h"
#include "engine/scene/table_view.h"
#include "engine/scene/touch.h"

enum SclBarDirection : int { SclBarVertical = 1, SclBarHorizontal = 2 };

class ScrollBar : public engine::Layer {
 public:
  // Null when an image is missing or the table view is null.
  static ScrollBar* create(const std::string& trackImage, const std::string& sliderImage,
                           engine::TableView* tableView, SclBarDirection direction);
  static ScrollBar* create(engine::Scale9Sprite* track, engine::Scale9Sprite* slider, engine::TableView* tableView,
                           SclBarDirection direction);
  bool myInit(engine::Scale9Sprite* track, engine::Scale9Sprite* slider, engine::TableView* tableView,
              SclBarDirection direction);

  // The bar's thickness; only a vertical bar lays itself out again.
  void SetWidth(int width);
  void SetTableView(engine::TableView* tableView);
  // The slider's length and the bar's visibility, from the stored sizes.
  void updateSlider();

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "ScrollBar"; }

  engine::Scale9Sprite* getTrack() const { return track_; }
  engine::Scale9Sprite* getSlider() const { return slider_; }
  bool isDragging() const { return dragging_; }

 private:
  // 1 for y (vertical), 0 for x: both directions share one mapping.
  int axis() const { return direction_ == SclBarHorizontal ? 0 : 1; }
  static float along(engine::Vec2 v, int axis) { return axis ? v.y : v.x; }
  static float along(engine::Size s, int axis) { return axis ? s.height : s.width; }
  float sliderLength() const { return along(slider_->getContentSize(), axis()); }
  float travel() const;  // L: the slider centre's furthest distance from the middle
  void scrollBySlider(float sliderMove);

  bool began(const engine::Touch& touch);
  void moved(const engine::Touch& touch);
  void ended(const engine::Touch&) { dragging_ = false; }

  engine::TableView* tableView_ = nullptr;  // not owned; belongs to the same screen
  engine::Scale9Sprite* track_ = nullptr;
  engine::Scale9Sprite* slider_ = nullptr;
  SclBarDirection direction_ = SclBarDirection(0);
  engine::Size contentSize_;
  engine::Size viewSize_;
  bool dragging_ = false;
  engine::Vec2 touchStart_;
  engine::Vec2 sliderStart_;
  engine::Vec2 offsetStart_;
  float barWidth_ = 0;
  engine::RefPtr<engine::TouchListener> listener_;
};
