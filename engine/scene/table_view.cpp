/*
 * Keeps cells only for the rows in view and moves the container that holds them. Rows are measured
 * as depths, downwards from the top of the content, while the container's offset points up;
 * depthOfViewTop() turns one into the other. Loading, dragging, jumps and the per-frame update all
 * change the offset and then reach scrolled(), which recycles the rows that left, has the data
 * source fill the new ones and tells the delegate. A drag, an animated scroll and inertia or
 * bounce take turns at the container: a touch or a new offset first stops the others.
 */
#include "engine/scene/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "text/log.h"

namespace engine {

namespace {

constexpr int kScrollActionTag = 0x5c011;
constexpr float kStopSpeed = 5;          // points per second: inertia ends below this
constexpr float kInertiaDecay = 2.5f;    // per second, inside the range
constexpr float kOutsideDecay = 18;      // per second, beyond the ends
constexpr float kBounceRate = 10;        // share of the overshoot recovered per second

}  // namespace

TableViewCell* TableViewCell::create() { return engine::create<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
  return engine::create<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, Size viewSize) {
  if (viewSize.width <= 0 || viewSize.height <= 0) {
    logLine("table", "TableView: the view size must have an area");
    return false;
  }
  dataSource_ = dataSource;
  setIgnoreAnchorPointForPosition(true);
  setViewSize(viewSize);
  container_ = Node::create();
  addChild(container_);
  listener_ = TouchListener::calling(this, &TableView::began, &TableView::moved, &TableView::ended,
                                     &TableView::cancelled);
  listener_->setSwallowTouches(true);
  return true;
}

void TableView::setViewSize(Size size) {
  viewSize_ = size;
  setContentSize(size);
  // The test also covers the call from init, which comes before the container exists.
  if (loaded_) scrolled();
}

// ---- Loading ---------------------------------------------------------------

void TableView::layoutContent() {
  // reloadData has checked the data source for null before it calls this.
  count_ = dataSource_->numberOfCellsInTableView(this);
  if (count_ < 0) {
    logLine("table", "numberOfCellsInTableView: a negative count counts as 0");
    count_ = 0;
  }
  starts_.assign(size_t(count_) + 1, 0);
  for (int i = 0; i < count_; ++i) {
    // Heights of 40, 60 and 50 give starts of 0, 40, 100 and 150, the last being the content
    // height. A negative height counts as 0, so the starts never decrease, which the binary
    // searches rely on.
    starts_[size_t(i) + 1] = starts_[size_t(i)] + std::max(0.0f, dataSource_->tableCellSizeForIndex(this, i).height);
  }
  container_->setContentSize({viewSize_.width, contentHeight()});
}

void TableView::reloadData() {
  if (!dataSource_) {
    logLine("table", "reloadData: no data source");
    return;
  }
  const bool first = !loaded_;
  // Read before layoutContent replaces the heights it is computed from.
  const float depth = depthOfViewTop();
  while (!visible_.empty()) recycle(visible_.size() - 1);
  layoutContent();
  loaded_ = true;
  const float height = contentHeight();
  Vec2 offset = minContainerOffset();
  // Depth 200 in a view 100 high, with the content now 1200 high, gives 200 - 1200 + 100 = -900,
  // so the same depth stays at the top even when rows were added below.
  if (!first) offset = clamped({container_->getPositionX(), depth - height + viewSize_.height});
  container_->setPosition(offset);
  scrolled();
}

float TableView::depthOfViewTop() const {
  return contentHeight() - viewSize_.height + container_->getPositionY();
}

// Finds the last row that starts at or above the depth. With starts 0, 40, 100 and 150, depth 40
// belongs to row 1, and depth 150 is already outside. Where a row of no height shares its start
// with the next, the later row wins.
int TableView::indexAtDepth(float depth) const {
  if (count_ == 0 || depth < 0 || depth >= contentHeight()) return -1;
  // The last start not below the depth.
  const auto it = std::upper_bound(starts_.begin(), starts_.end() - 1, depth);
  return int(it - starts_.begin()) - 1;
}

// Erasing shifts the later entries of visible_, so callers that recycle several cells go from the
// back.
void TableView::recycle(size_t visibleIndex) {
  TableViewCell* cell = visible_[visibleIndex];
  visible_.erase(visible_.begin() + long(visibleIndex));
  // The cell is stored here before removeChild gives up the container's hold on it, so it survives
  // the removal.
  reusable_.emplace_back(cell);
  container_->removeChild(cell, true);
}

// The rows between depths top and bottom that have no cell and some height.
std::vector<int> TableView::missingCells(float top, float bottom) const {
  std::vector<int> missing;
  if (count_ == 0) return missing;
  // Cells whose end lies below the view's top and whose start above its bottom.
  const int first = int(std::upper_bound(starts_.begin() + 1, starts_.end(), top) - starts_.begin()) - 1;
  // With starts 0, 40, 100 and 150 and a view from 40 to 140, first is 1, as row 0 ends exactly at
  // the top, and last is 2.
  const int last = int(std::lower_bound(starts_.begin(), starts_.end() - 1, bottom) - starts_.begin()) - 1;
  for (int i = std::max(first, 0); i <= std::min(last, count_ - 1); ++i) {
    if (!cellAtIndex(i) && cellTop(i + 1) > cellTop(i)) missing.push_back(i);
  }
  return missing;
}

void TableView::addCell(int i) {
  TableViewCell* cell = dataSource_->tableCellAtIndex(this, i);
  // A row refused here stays without a cell and is asked for again at the next scrolled().
  if (!cell || cell->getParent()) {
    logLine("table", "tableCellAtIndex: no usable cell for row " + std::to_string(i));
    return;
  }
  cell->setIdx(i);
  cell->setAnchorPoint({0, 0});
  cell->setContentSize(dataSource_->tableCellSizeForIndex(this, i));
  // y points up in the container, so the row's lower edge counts from the content's bottom: row 0,
  // 40 high in content of 150, is placed at 110.
  cell->setPosition(0, contentHeight() - cellTop(i + 1));
  container_->addChild(cell);
  visible_.push_back(cell);
}

void TableView::scrolled() {
  const float top = depthOfViewTop(), bottom = top + viewSize_.height;
  // Recycling comes before filling, so the data source can dequeue these cells for the rows coming
  // in. The index is checked against count_ first, because cellTop would otherwise read past
  // starts_.
  for (size_t k = visible_.size(); k-- > 0;) {
    const int i = visible_[k]->getIdx();
    if (i >= count_ || cellTop(i + 1) <= top || cellTop(i) >= bottom) recycle(k);
  }
  const std::vector<int> missing = missingCells(top, bottom);
  // The run refers to the local list, so fillCells has to call it before returning.
  if (!missing.empty()) dataSource_->fillCells(this, [&] {
    for (int i : missing) addCell(i);
  });
  const Vec2 offset = container_->getPosition();
  if (offset != lastOffset_) {
    // Stored before the call, so a delegate that gets back here with the offset unchanged is not
    // called again.
    lastOffset_ = offset;
    if (delegate_) delegate_->scrollViewDidScroll(this);
  }
}

TableViewCell* TableView::dequeueCell() {
  if (reusable_.empty()) return nullptr;
  const RefPtr<TableViewCell> cell = reusable_.back();
  reusable_.pop_back();
  // The local reference ends with this function; this one keeps the returned cell alive until the
  // autorelease takes effect.
  cell->retain();
  cell->autorelease();  // the data source's to keep by adding it
  return cell.get();
}

TableViewCell* TableView::cellAtIndex(int idx) const {
  for (TableViewCell* cell : visible_) {
    if (cell->getIdx() == idx) return cell;
  }
  return nullptr;
}

// ---- Offsets ------------------------------------------------------------------

Vec2 TableView::minContainerOffset() const { return {0, viewSize_.height - contentHeight()}; }

// Content of 150 in a view of 100 gives a range of -50 to 0; content of 60 gives 40 at both ends.
// The maximum is never below the minimum, as std::clamp requires.
Vec2 TableView::maxContainerOffset() const { return {0, std::max(0.0f, viewSize_.height - contentHeight())}; }

Vec2 TableView::clamped(Vec2 offset) const {
  return {0, std::clamp(offset.y, minContainerOffset().y, maxContainerOffset().y)};
}

Vec2 TableView::getContentOffset() const { return container_->getPosition(); }

// The offset is taken as given; one beyond the ends is later pulled back by update(). In the
// animated case update() also fills the rows as the container moves.
void TableView::setContentOffset(Vec2 offset, bool animated) {
  stopScrolling();
  if (animated) {
    Action* scroll = container_->runAction(MoveTo::create(kScrollDuration, offset));
    scroll->setTag(kScrollActionTag);
    return;
  }
  container_->setPosition(offset);
  scrolled();
}

void TableView::scrollToCellIndex(int idx) {
  if (count_ == 0) return;
  idx = std::clamp(idx, 0, count_ - 1);
  setContentOffset(clamped({0, cellTop(idx) - contentHeight() + viewSize_.height}), true);
}

void TableView::scrollToShowCell(int idx) {
  if (count_ == 0) return;
  idx = std::clamp(idx, 0, count_ - 1);
  const float top = cellTop(idx), bottom = cellTop(idx + 1);
  float depth = depthOfViewTop();
  if (bottom > depth + viewSize_.height) depth = bottom - viewSize_.height;
  // Tested last, so a row taller than the view shows its top rather than its bottom.
  if (top < depth) depth = top;
  setContentOffset(clamped({0, depth - contentHeight() + viewSize_.height}), false);
}

void TableView::stopScrolling() {
  container_->stopActionByTag(kScrollActionTag);
  velocity_ = 0;
}

// ---- Frames -----------------------------------------------------------------------

void TableView::update(float dt) {
  if (dragging_) {
    // Only the last frame's movement counts: 8 points in 0.016 s leave 500 points per second for a
    // release, and a finger that rested leaves none.
    velocity_ = dt > 0 ? dragMove_ / dt : 0;
    dragMove_ = 0;
  } else if (!container_->getActionByTag(kScrollActionTag)) {
    Vec2 p = container_->getPosition();
    if (velocity_ != 0) {
      p.y += velocity_ * dt;
      const bool outside = clamped(p) != p;
      // The exponential makes the decay over a given time independent of the frame rate. Speed
      // dies much faster beyond an end, and the pull back below starts only once it is 0.
      velocity_ *= std::exp(-dt * (outside ? kOutsideDecay : kInertiaDecay));
      if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    } else if (const Vec2 target = clamped(p); target != p) {
      // At dt = 0.02 a fifth of the overshoot is recovered. The cap at 1 keeps a long frame from
      // jumping past the target, and the snap below ends an approach that would otherwise only
      // creep closer.
      p.y += (target.y - p.y) * std::min(1.0f, dt * kBounceRate);
      if (std::fabs(target.y - p.y) < 0.5f) p = target;
    }
    container_->setPosition(p);
  }
  // Also catches the steps of the animated scroll, which moves the container without calling
  // scrolled().
  if (container_->getPosition() != lastOffset_) scrolled();
}

void TableView::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  renderer.pushClip(stateFor(parent).toWorld.applyToRect({0, 0, viewSize_.width, viewSize_.height}));
  Node::visit(renderer, parent);
  renderer.popClip();
}

void TableView::onEnter() {
  Node::onEnter();
  scheduleUpdate();
  Director::shared().touchDispatcher().addListener(listener_.get(), this);
  // Only the first entry loads; a view that returns keeps its cells and offset.
  if (!loaded_ && dataSource_) reloadData();
}

void TableView::onExit() {
  Director::shared().touchDispatcher().removeListener(listener_.get());
  dragging_ = false;
  releaseHighlight(false);
  Node::onExit();
}

// ---- Touch ---------------------------------------------------------------------------

bool TableView::began(const Touch& touch) {
  if (!loaded_ || !isRunning() || !isVisibleOnScreen()) return false;
  const Vec2 local = convertToNodeSpace(touch.location);
  if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
  stopScrolling();
  dragging_ = true;
  moved_ = false;
  dragMove_ = 0;
  const float depth = contentHeight() - container_->convertToNodeSpace(touch.location).y;
  // Held by reference, so the cell outlives a reload during the touch. It is null over the empty
  // space below short content, though the touch is still claimed.
  touchedCell_ = cellAtIndex(indexAtDepth(depth));
  if (touchedCell_ && delegate_) delegate_->tableCellHighlight(this, touchedCell_.get());
  return true;
}

void TableView::moved(const Touch& touch) {
  if (!dragging_) return;
  if (!moved_ && (touch.location - touch.startLocation).length() > kTapSlop) {
    // Stays set until the next touch, so moving back to the start does not turn a drag into a tap.
    moved_ = true;
    releaseHighlight(false);
  }
  if (!moved_) return;
  float dy = touch.getDelta().y;
  Vec2 p = container_->getPosition();
  if (clamped({0, p.y + dy}).y != p.y + dy) dy *= 0.5f;  // beyond an end the rows follow at half speed
  p.y += dy;
  dragMove_ += dy;
  container_->setPosition(p);
  scrolled();
}

void TableView::ended(const Touch&) {
  if (!dragging_) return;
  dragging_ = false;
  // After a drag, velocity_ keeps the value update() last measured, and inertia goes on from it.
  if (!moved_) velocity_ = 0;
  releaseHighlight(!moved_);
}

void TableView::cancelled(const Touch&) {
  dragging_ = false;
  velocity_ = 0;
  releaseHighlight(false);
}

void TableView::releaseHighlight(bool touched) {
  const RefPtr<TableViewCell> cell = touchedCell_;
  // Cleared before the delegate is called, so a callback that leads back here, by removing the
  // view for example, finds no cell to release twice.
  touchedCell_ = {};
  if (!cell || !delegate_) return;
  delegate_->tableCellUnhighlight(this, cell.get());
  // If the unhighlight callback reloaded the table, the cell has been recycled and no longer
  // stands for the tapped row, so no touch is reported.
  if (touched && cell->getParent() == container_) delegate_->tableCellTouched(this, cell.get());
}

}  // namespace engine
