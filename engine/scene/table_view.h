// A vertical scrolling table, filled from the top down (index 0 at the top),
// that keeps only the cells in view. A data source says how many cells there
// are, how tall each is and builds them; a delegate hears taps, highlights
// and scrolling.
//
// Offsets. The content offset is the position of the container that holds
// the cells, in the view's space: it runs from (view height − content
// height), where the top is shown, to 0, where the bottom is shown. When the
// content is shorter than the view, both ends are (view height − content
// height), so the cells hang from the top.
//
// Touch. A touch that begins inside the view is claimed and swallowed. The
// cell under it is highlighted; a release without scrolling (the finger
// moved less than kTapSlop points) unhighlights it and reports it touched.
// Dragging scrolls (at half speed beyond the ends), a release continues with
// inertia, and an offset beyond the ends bounces back.
//
// The view draws its cells clipped to its own rectangle.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace engine {

class TableView;

// A row. Its children stay when it is reused; the data source rebuilds them.
// The table places it by its lower-left corner and gives it the cell size.
class TableViewCell : public Node {
 public:
  static TableViewCell* create();
  int getIdx() const { return idx_; }
  void setIdx(int idx) { idx_ = idx; }
  const char* typeName() const override { return "TableViewCell"; }

 private:
  int idx_ = -1;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size tableCellSizeForIndex(TableView* table, int idx) = 0;
  // Typically: table->dequeueCell(), or a new TableViewCell, then filled.
  virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
  // Asked on every load.
  virtual int numberOfCellsInTableView(TableView* table) = 0;
  // Called around each run of tableCellAtIndex calls that one change of the
  // offset or one load makes; must call fillRun once. A source whose rows
  // come from a store can give the whole run one read, where a read per row
  // pays for its own lock and checks.
  virtual void fillCells(TableView*, const std::function<void()>& fillRun) { fillRun(); }
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView*, TableViewCell*) {}
  virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
  virtual void scrollViewDidScroll(TableView*) {}
};

class TableView : public Node {
 public:
  static constexpr float kTapSlop = 10;            // points a tap may move
  static constexpr float kScrollDuration = 0.3f;   // animated offset changes

  // Neither the data source nor the delegate is owned. Cells load on the
  // first reloadData(), or when the view enters the stage.
  static TableView* create(TableViewDataSource* dataSource, Size viewSize);
  using Node::init;
  bool init(TableViewDataSource* dataSource, Size viewSize);

  void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }

  // Asks the data source again for the count, the sizes and every visible
  // cell. The rows at the top of the view stay there (clamped to the new
  // range).
  void reloadData();
  // A cell that left the view, for the data source to fill again; or null.
  TableViewCell* dequeueCell();
  // The visible cell with that index, or null.
  TableViewCell* cellAtIndex(int idx) const;
  int numberOfCells() const { return count_; }

  // Scrolls (animated) so that the row is at the top, clamped to the range.
  void scrollToCellIndex(int idx);
  // Scrolls at once by the least that shows the whole row (not at all when
  // it is in view), so its cell exists when this returns.
  void scrollToShowCell(int idx);
  Vec2 getContentOffset() const;
  void setContentOffset(Vec2 offset, bool animated = false);
  Vec2 minContainerOffset() const;  // top shown
  Vec2 maxContainerOffset() const;  // bottom shown

  Node* getContainer() const { return container_; }
  Size getViewSize() const { return viewSize_; }
  void setViewSize(Size size);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const DrawState& parent) override;
  const char* typeName() const override { return "TableView"; }

 private:
  // Top of cell i measured down from the top of the content.
  float cellTop(int idx) const { return starts_[size_t(idx)]; }
  float contentHeight() const { return starts_.empty() ? 0 : starts_.back(); }
  int indexAtDepth(float depth) const;  // the cell covering that depth from the top, or -1
  float depthOfViewTop() const;
  void layoutContent();
  void scrolled();  // after any change of the offset
  void recycle(size_t visibleIndex);
  std::vector<int> missingCells(float top, float bottom) const;
  void addCell(int idx);  // asks the data source for the row's cell and places it
  void stopScrolling();
  Vec2 clamped(Vec2 offset) const;

  bool began(const Touch& touch);
  void moved(const Touch& touch);
  void ended(const Touch& touch);
  void cancelled(const Touch& touch);
  void releaseHighlight(bool touched);

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  Size viewSize_;
  Node* container_ = nullptr;  // child
  std::vector<float> starts_;  // count + 1 depths from the top
  int count_ = 0;
  bool loaded_ = false;
  std::vector<TableViewCell*> visible_;  // children of the container
  std::vector<RefPtr<TableViewCell>> reusable_;
  RefPtr<TouchListener> listener_;
  RefPtr<TableViewCell> touchedCell_;
  Vec2 lastOffset_;
  bool dragging_ = false;
  bool moved_ = false;     // the current touch scrolled
  float dragMove_ = 0;     // movement since the last frame, for the velocity
  float velocity_ = 0;     // points per second, inertia
};

}  // namespace engine
