// The table view: filling from the top, reuse of cells, offsets, reload
// that keeps the position, scrollToCellIndex, taps, drags and clipping.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/table_view.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::RecordingRenderer;
using testing::SceneTest;
using ::testing::ElementsAre;

constexpr float kRow = 92;
// Five whole rows fit: 5 × 92 = 460. The content offset is where the container's lower edge lies
// relative to the view's, so 100 rows shown from the top give 460 - 9200 = -8740, and 0 shows the
// bottom.
constexpr Size kView{600, 460};  // five rows

class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  Size tableCellSizeForIndex(TableView*, int) override { return {600, kRow}; }
  // A spare cell is used before a new one is made, so made counts only the cells that reuse could
  // not supply. The tag is set on both paths, because a reused cell still carries the tag of its
  // former row.
  TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++made;
    }
    cell->setTag(idx);
    (inRun ? runs.back() : outsideRuns).push_back(idx);
    return cell;
  }
  // Each call opens a new list, and the rows that the table asks for inside fillRun land in it;
  // requests made while inRun is false go to outsideRuns.
  void fillCells(TableView*, const std::function<void()>& fillRun) override {
    runs.emplace_back();
    inRun = true;
    fillRun();
    inRun = false;
  }
  int numberOfCellsInTableView(TableView*) override { return ++countAsked, count; }
  void tableCellTouched(TableView*, TableViewCell* cell) override { events.push_back("touched " + tag(cell)); }
  void tableCellHighlight(TableView*, TableViewCell* cell) override { events.push_back("highlight " + tag(cell)); }
  void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
    events.push_back("unhighlight " + tag(cell));
  }
  void scrollViewDidScroll(TableView*) override { ++scrolls; }

  static std::string tag(const Node* n) { return std::to_string(n->getTag()); }
  int count = 100;
  int countAsked = 0;
  int made = 0;
  int scrolls = 0;
  std::vector<std::string> events;
  std::vector<std::vector<int>> runs;  // the rows asked for in each fillCells
  std::vector<int> outsideRuns;        // and those asked for outside one
  bool inRun = false;
};

class TableViewTest : public SceneTest {
 protected:
  // The table loads its rows when it joins the running scene, so delegate and position are set
  // before that last step.
  void SetUp() override {
    SceneTest::SetUp();
    scene = runScene();
    table = TableView::create(&rows, kView);
    table->setDelegate(&rows);
    table->setPosition(50, 100);  // its lower-left corner
    scene->addChild(table);
  }
  std::set<int> visibleRows() const {
    std::set<int> tags;
    for (const Node* cell : table->getContainer()->getChildren()) tags.insert(cell->getTag());
    return tags;
  }
  // The world y of the top edge of a visible row.
  float topOf(int idx) const {
    // The point (0, kRow) is the cell's upper-left corner; a row without a cell gives -1.
    const TableViewCell* cell = table->cellAtIndex(idx);
    return cell ? cell->convertToWorldSpace({0, kRow}).y : -1;
  }
  float offset() const { return table->getContentOffset().y; }

  Rows rows;
  Scene* scene = nullptr;
  TableView* table = nullptr;
};

TEST_F(TableViewTest, FillsFromTheTopWithOnlyTheVisibleRows) {
  EXPECT_EQ(rows.countAsked, 1);  // loaded when it entered the stage
  EXPECT_THAT(visibleRows(), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_FLOAT_EQ(topOf(0), 100 + 460);
  EXPECT_FLOAT_EQ(topOf(1), 100 + 460 - kRow);
  EXPECT_EQ(table->cellAtIndex(1)->getContentSize(), Size(600, kRow));
  EXPECT_EQ(table->getContainer()->getContentSize(), Size(600, 100 * kRow));
  EXPECT_EQ(table->getViewSize(), kView);
  EXPECT_FLOAT_EQ(offset(), 460 - 100 * kRow);
  EXPECT_FLOAT_EQ(table->minContainerOffset().y, 460 - 100 * kRow);
  EXPECT_FLOAT_EQ(table->maxContainerOffset().y, 0);
}

TEST_F(TableViewTest, ScrollingReusesCells) {
  rows.count = 10000;
  table->reloadData();
  EXPECT_EQ(table->getContainer()->getContentSize().height, 10000 * kRow);
  const int madeAtFirst = rows.made;
  // At 45 points a step is under half a row, so rows leave and arrive one at a time and the freed
  // cells can serve the newcomers. After 18000 points the view spans rows 18000 / 92 = 195.7 to
  // 18460 / 92 = 200.7.
  for (int step = 1; step <= 400; ++step) table->setContentOffset({0, table->minContainerOffset().y + step * 45.0f});
  EXPECT_LE(rows.made, madeAtFirst + 2);
  EXPECT_LE(table->getContainer()->getChildrenCount(), 7u);
  // 400 × 45 points down from the top: rows 195 to 200 are in view.
  EXPECT_THAT(visibleRows(), ElementsAre(195, 196, 197, 198, 199, 200));
  EXPECT_GT(rows.scrolls, 0);

  table->setContentOffset({0, 0});  // the bottom
  EXPECT_THAT(visibleRows(), ElementsAre(9995, 9996, 9997, 9998, 9999));
  EXPECT_FLOAT_EQ(table->cellAtIndex(9999)->convertToWorldSpace({0, 0}).y, 100);
}

TEST_F(TableViewTest, EachLoadAndScrollAsksForItsNewRowsInOneRun) {
  using ::testing::IsEmpty;
  EXPECT_THAT(rows.runs, ElementsAre(ElementsAre(0, 1, 2, 3, 4)));
  rows.runs.clear();
  // 194 points down, the view spans 194 / 92 = 2.1 to 654 / 92 = 7.1. Rows 2 to 4 already have
  // cells, so only 5 to 7 are asked for.
  table->setContentOffset({0, table->minContainerOffset().y + 2 * kRow + 10});  // rows 2-7
  EXPECT_THAT(rows.runs, ElementsAre(ElementsAre(5, 6, 7)));
  rows.runs.clear();
  table->setContentOffset({0, table->minContainerOffset().y + 2 * kRow + 20});  // no new row
  EXPECT_THAT(rows.runs, IsEmpty());
  // Aligned to a row, the view ends exactly where row 45 begins, and a row that merely touches the
  // edge is not made.
  table->setContentOffset({0, table->minContainerOffset().y + 40 * kRow});
  EXPECT_THAT(rows.runs, ElementsAre(ElementsAre(40, 41, 42, 43, 44)));
  EXPECT_THAT(rows.outsideRuns, IsEmpty());
}

TEST_F(TableViewTest, ReloadKeepsTheScrollPositionAndAsksTheCountAgain) {
  table->setContentOffset({0, table->minContainerOffset().y + 50 * kRow});
  EXPECT_FLOAT_EQ(topOf(50), 560);
  table->getContainer()->getChildren().front()->setTag(-7);  // the data source must rebuild it
  // Twenty more rows lower the least offset by 20 × 92 = 1840, so the offset has to move by as
  // much for row 50 to stay at the top, y 560.
  rows.count = 120;
  table->reloadData();
  EXPECT_EQ(rows.countAsked, 2);
  EXPECT_FLOAT_EQ(topOf(50), 560);
  EXPECT_THAT(visibleRows(), ElementsAre(50, 51, 52, 53, 54));

  // Rows 50 to 54 are gone; the nearest allowed offset is 0, the bottom, with rows 15 to 19.
  rows.count = 20;  // fewer rows: clamped to the new range
  table->reloadData();
  EXPECT_FLOAT_EQ(offset(), 0);
  EXPECT_THAT(visibleRows(), ElementsAre(15, 16, 17, 18, 19));
}

TEST_F(TableViewTest, ScrollToCellIndexIsAnimatedAndClamped) {
  table->scrollToCellIndex(30);
  EXPECT_THAT(visibleRows(), ElementsAre(0, 1, 2, 3, 4));  // not at once
  frames(9);
  EXPECT_GT(offset(), table->minContainerOffset().y);
  frames(9);  // 0.3 s
  EXPECT_FLOAT_EQ(topOf(30), 560);
  EXPECT_FLOAT_EQ(offset(), 460 - 70 * kRow);

  // Row 98 at the top would need an offset of 460 - 2 × 92 = 276, above the greatest allowed, 0.
  table->scrollToCellIndex(98);  // only two rows below: the bottom is shown
  frames(18);
  EXPECT_FLOAT_EQ(offset(), 0);
  table->scrollToCellIndex(-5);  // before the first: the top
  frames(18);
  EXPECT_FLOAT_EQ(offset(), table->minContainerOffset().y);
}

TEST_F(TableViewTest, ScrollToShowCellMovesAtOnceByTheLeastThatShowsTheRow) {
  table->scrollToShowCell(4);  // in view: nothing moves
  EXPECT_FLOAT_EQ(offset(), table->minContainerOffset().y);
  // Row 5's lower edge lands on the view's at y 100, so its top is at 100 + 92 and row 0 drops
  // out.
  table->scrollToShowCell(5);  // one below: its bottom comes to the view's bottom
  ASSERT_NE(table->cellAtIndex(5), nullptr);
  EXPECT_FLOAT_EQ(topOf(5), 100 + kRow);
  EXPECT_THAT(visibleRows(), ElementsAre(1, 2, 3, 4, 5));
  table->scrollToShowCell(40);  // far below: it comes in at the bottom
  EXPECT_FLOAT_EQ(topOf(40), 100 + kRow);
  table->scrollToShowCell(37);  // in view, the fourth of five: nothing moves
  EXPECT_FLOAT_EQ(topOf(40), 100 + kRow);
  table->scrollToShowCell(30);  // above: its top comes to the view's top
  EXPECT_FLOAT_EQ(topOf(30), 560);
  table->scrollToShowCell(500);  // past the last: the last
  EXPECT_FLOAT_EQ(offset(), 0);
  table->scrollToShowCell(-1);  // before the first: the first
  EXPECT_FLOAT_EQ(offset(), table->minContainerOffset().y);
}

// Heights 50, 100, 0, 200, 150, 300.
class UnevenRows : public Rows {
 public:
  Size tableCellSizeForIndex(TableView*, int idx) override {
    static const float heights[] = {50, 100, 0, 200, 150, 300};
    return {600, heights[idx]};
  }
};

TEST_F(TableViewTest, RowsOfDifferentHeightsStackFromTheTop) {
  UnevenRows uneven;
  uneven.count = 6;
  TableView* t = TableView::create(&uneven, {600, 300});
  t->setDelegate(&uneven);
  scene->addChild(t);
  // The rows start 0, 50, 150, 150, 350 and 500 points down, 800 in all. Row 3 starts at 150, so
  // 150 of its 200 points fit in the view of 300.
  EXPECT_FLOAT_EQ(t->getContainer()->getContentSize().height, 800);
  // The top 300 points: rows 0, 1 and the top half of 3; the empty row 2 is never made.
  std::set<int> shown;
  for (const Node* cell : t->getContainer()->getChildren()) shown.insert(cell->getTag());
  EXPECT_THAT(shown, ElementsAre(0, 1, 3));
  EXPECT_FLOAT_EQ(t->cellAtIndex(3)->convertToWorldSpace({0, 200}).y, 150);

  t->scrollToCellIndex(4);  // row 4 starts 350 down
  frames(18);
  EXPECT_FLOAT_EQ(t->getContentOffset().y, 350 - 800 + 300);
  // The view is 300 high, so y 10 is 290 below its top: 350 + 290 = 640, in row 5 from 500 to 800.
  // The point also lies below the fixture's table, which starts at y 100.
  tap({300, 10});  // 640 down: row 5
  EXPECT_THAT(uneven.events, ElementsAre("highlight 5", "unhighlight 5", "touched 5"));
}

TEST_F(TableViewTest, ShortContentHangsFromTheTop) {
  rows.count = 2;
  table->reloadData();
  // Two rows are 184 points, shorter than the view, so both limits are 460 - 184 = 276 and no
  // scrolling is possible.
  EXPECT_FLOAT_EQ(table->minContainerOffset().y, 460 - 2 * kRow);
  EXPECT_FLOAT_EQ(table->maxContainerOffset().y, 460 - 2 * kRow);
  EXPECT_FLOAT_EQ(topOf(0), 560);
  table->scrollToCellIndex(1);
  frames(18);
  EXPECT_FLOAT_EQ(topOf(0), 560);

  rows.count = 0;
  table->reloadData();
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
  tap({100, 500});
  EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, TapHighlightsAndTouchesTheCell) {
  tap({300, 560 - kRow - 10});  // in row 1
  EXPECT_THAT(rows.events, ElementsAre("highlight 1", "unhighlight 1", "touched 1"));
}

TEST_F(TableViewTest, DragScrollsWithTheFingerAndIsNoTap) {
  const float start = offset();
  touches().touchBegan(0, {300, 300});
  touches().touchMoved(0, {300, 305});  // within the tap slop: no scroll
  EXPECT_FLOAT_EQ(offset(), start);
  touches().touchMoved(0, {300, 340});
  touches().touchMoved(0, {300, 400});
  // The drag adds 340 - 305 and 400 - 340, or 35 + 60 = 95; the first 5 points are not made up
  // later.
  EXPECT_FLOAT_EQ(offset(), start + 95);  // the moves after the slop
  touches().touchEnded(0, {300, 400});
  // y 300 is 260 below the view's top, in row 2. The drag ends its highlight and no touched event
  // follows.
  EXPECT_THAT(rows.events, ElementsAre("highlight 2", "unhighlight 2"));
}

TEST_F(TableViewTest, TouchOutsideTheViewIsNotClaimed) {
  TouchListener* below = TouchListener::create();
  int belowSaw = 0;
  // It claims every touch that reaches it, so its count is the number of touches the table let
  // through.
  below->onTouchBegan = [&belowSaw](const Touch&) { return ++belowSaw, true; };
  touches().addListener(below, scene);
  tap({20, 300});   // left of the view
  tap({300, 570});  // above it
  tap({300, 300});  // inside: swallowed
  EXPECT_EQ(belowSaw, 2);
}

TEST_F(TableViewTest, DragBeyondTheTopBouncesBack) {
  const float top = table->minContainerOffset().y;
  touches().touchBegan(0, {300, 300});
  touches().touchMoved(0, {300, 280});
  // The moves add up to 20 + 100 = 120 points, and past the limit the content follows at half
  // that, 60.
  touches().touchMoved(0, {300, 180});  // 120 down, beyond the top: half of it
  EXPECT_FLOAT_EQ(offset(), top - 60);
  frames(1);
  touches().touchEnded(0, {300, 180});
  frames(120);
  EXPECT_FLOAT_EQ(offset(), top);
}

TEST_F(TableViewTest, FlickContinuesWithInertiaAndStops) {
  touches().touchBegan(0, {300, 100});
  float y = 100;
  for (int i = 0; i < 5; ++i) {
    // 20 points a frame at 1/60 s is a speed of 1200 points a second at release.
    touches().touchMoved(0, {300, y += 20});
    frames(1);
  }
  const float atRelease = offset();
  touches().touchEnded(0, {300, y});
  frames(10);
  const float after = offset();
  EXPECT_GT(after, atRelease + 20);
  frames(600);
  const float rest = offset();
  // After ten seconds for the motion to die away, another second must change nothing.
  frames(60);
  EXPECT_FLOAT_EQ(offset(), rest);
  EXPECT_GT(rest, after);
  EXPECT_EQ(std::count(rows.events.begin(), rows.events.end(), std::string("touched 4")), 0);
}

TEST_F(TableViewTest, DrawsClippedToItsBounds) {
  RecordingRenderer renderer;
  Director::shared().setRenderer(&renderer);
  frames(1);
  // One clip was pushed in the frame, and the empty stack shows that it was popped again.
  ASSERT_EQ(renderer.clips.size(), 1u);
  EXPECT_EQ(renderer.clips[0], Rect(50, 100, 600, 460));
  EXPECT_TRUE(renderer.clipStack.empty());
}

TEST_F(TableViewTest, BadInputIsRefused) {
  EXPECT_EQ(TableView::create(&rows, {0, 100}), nullptr);
  rows.count = -3;
  table->reloadData();
  EXPECT_EQ(table->numberOfCells(), 0);
  // A missing data source is no bar to creation; the complaint comes at reloadData, and the count
  // stays 0.
  TableView* orphan = TableView::create(nullptr, kView);
  orphan->reloadData();  // no data source
  EXPECT_EQ(orphan->numberOfCells(), 0);
  EXPECT_THAT(logged(), ElementsAre("table: TableView: the view size must have an area",
                                    "table: numberOfCellsInTableView: a negative count counts as 0",
                                    "table: reloadData: no data source"));
}

}  // namespace
}  // namespace engine
