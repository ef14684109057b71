// The level list of a pack: layout, locks, stars, descriptions and previews
// of the rows, what a touch on a row opens, and the scroll to the first
// unsolved level whenever the list is shown again.
#include "screens/puzzle_scene.h"

#include "core/puzzle_base.h"
#include "engine/render/scale9_sprite.h"
#include "game/game_scene.h"
#include "screens/puzzle_preview.h"
#include "storage/sqlite_db.h"
#include "tests/screens/front_fixture.h"
#include "widgets/scroll_bar.h"

namespace {

using engine::Director;
using engine::Vec2;

class PuzzleListTest : public FrontTest {
 protected:
  // The title is "Easy" whichever pack is opened, so tests that use this helper cannot judge the
  // title by the pack.
  PuzzleScene* open(int pack) {
    show(PuzzleScene::scene("Easy", pack));
    run(0.4f);  // the scroll to the first unsolved row
    return screen<PuzzleScene>();
  }
  // The row, scrolled into view first when it is not in view.
  engine::TableViewCell* row(PuzzleScene* list, int idx) {
    // A row out of view has no cell, hence the scroll and the wait for it to end. The result can
    // still be null, which locked() and stars() turn into a test failure. Asking for a row may
    // therefore move the list, and cells fetched earlier may no longer be in view.
    engine::TableView* table = list->getTableView();
    if (!table->cellAtIndex(idx)) {
      table->scrollToCellIndex(idx);
      run(0.4f);
    }
    return table->cellAtIndex(idx);
  }
  bool locked(PuzzleScene* list, int idx) {
    engine::TableViewCell* cell = row(list, idx);
    // The comma operator records the failure first and then returns false, so a missing row fails
    // the test without a null cell being used.
    if (!cell) return ADD_FAILURE() << "no row " << idx, false;
    engine::Node* lock = cell->getChildByTag(PuzzleScene::kTagLock);
    // A lock that is absent and one that is hidden both count as unlocked.
    return lock && lock->isVisible();
  }
  std::vector<bool> stars(PuzzleScene* list, int idx) {
    std::vector<bool> out;
    engine::TableViewCell* cell = row(list, idx);
    if (!cell) return ADD_FAILURE() << "no row " << idx, out;
    // The three stars have consecutive tags and must exist in every row, earned or not, because
    // their visibility is read without a null check.
    for (int k = 0; k < 3; ++k) out.push_back(cell->getChildByTag(PuzzleScene::kTagFirstStar + k)->isVisible());
    return out;
  }
  // The row's index at the top of the view.
  int topRow(PuzzleScene* list) {
    engine::TableView* table = list->getTableView();
    // The content offset equals its minimum at the top of the list and grows on the way down, so
    // the difference is the distance scrolled. Adding 0.5 before the cut to int rounds to the
    // nearest row: 20.3 rows down gives 20, and 19.8 gives 20 as well.
    const float depth = table->getContentOffset().y - table->minContainerOffset().y;
    return int(depth / PuzzleScene::kRowHeight + 0.5f);
  }
  void touchRow(PuzzleScene* list, int idx) { press(row(list, idx)); }
};

TEST_F(PuzzleListTest, FrameTableAndScrollBarFitTheWindow) {
  PuzzleScene* list = open(0);
  ASSERT_NE(list, nullptr);
  // The frame is found by its type. Each child that is not one sets the pointer back to null, so
  // null after the loop means that no child matched.
  engine::Scale9Sprite* frame = nullptr;
  for (engine::Node* child : list->getChildren())
    if ((frame = dynamic_cast<engine::Scale9Sprite*>(child))) break;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getContentSize(), engine::Size(700, 920));
  EXPECT_EQ(frame->getPosition(), Vec2(350, 585));
  EXPECT_EQ(list->getTableView()->getViewSize(), engine::Size(600, 840));
  EXPECT_EQ(list->getTableView()->getPosition(), Vec2(50, 170));
  ASSERT_NE(list->getScrollBar(), nullptr);
  // Half way up the table: 170 + 840 / 2 = 590.
  EXPECT_EQ(list->getScrollBar()->getPosition(), Vec2(640, 590));
  EXPECT_TRUE(list->getScrollBar()->isVisible());  // 10,000 rows do not fit
  EXPECT_EQ(item(list, PuzzleScene::kTagExit)->getPosition(), Vec2(640, 1090));
}

TEST_F(PuzzleListTest, FreshPackOpensRowZeroOnlyAndLockedRowsDoNothing) {
  PuzzleScene* list = open(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getCurrentRow(), 0);
  EXPECT_FALSE(locked(list, 0));
  EXPECT_TRUE(locked(list, 1));
  EXPECT_TRUE(locked(list, 5));
  EXPECT_EQ(text(row(list, 0), PuzzleScene::kTagTitle), "Level 1");
  EXPECT_EQ(text(row(list, 0), PuzzleScene::kTagDescription), "Solve it in 1 moves");
  EXPECT_EQ(stars(list, 0), (std::vector<bool>{false, false, false}));

  // The same 0.4 seconds are enough for row 0 to open its game below, so an unchanged screen after
  // them means that the locked row opened nothing. The missing click sound shows that the touch
  // was refused at once.
  touchRow(list, 1);
  run(0.4f);
  EXPECT_EQ(screen<PuzzleScene>(), list);
  EXPECT_EQ(effectsPlayed("click.wav"), 0);
  EXPECT_EQ(Director::shared().getSceneStackDepth(), 1u);

  touchRow(list, 0);
  EXPECT_EQ(effectsPlayed("click.wav"), 1);
  run(0.4f);
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->levelIndex, 0);
}

TEST_F(PuzzleListTest, RowsShowTheRecordStarsAndLocksOfTheSavedProgress) {
  // Pack 1 starts at level index 10000, so row r stands for level 10000 + r. The arguments after
  // the level are stars, moves and seconds; 75 seconds read as 01:15 in the description.
  complete(10000, 2, 4, 75);  // row 0: solved with 2 stars
  complete(10003, 3, 9, 30);  // row 3: beyond the first unsolved row, but complete
  PuzzleScene* list = open(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getCurrentRow(), 1);
  EXPECT_EQ(stars(list, 0), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(text(row(list, 0), PuzzleScene::kTagDescription), "Best 4 moves (min 1)  Time 01:15");
  EXPECT_EQ(stars(list, 3), (std::vector<bool>{true, true, true}));
  // A row is open when it is solved or is the first unsolved one. Row 1 is the first unsolved
  // here, row 3 is open because it was solved, and rows 2 and 4 on either side of it stay locked.
  const struct {
    int row;
    bool locked;
  } locks[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true}};
  for (const auto& l : locks) EXPECT_EQ(locked(list, l.row), l.locked) << l.row;

  // An open row beyond the current one can be played too, and it opens level 10000 + 3, not the
  // row number alone.
  touchRow(list, 3);
  run(0.4f);
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->levelIndex, 10003);
}

TEST_F(PuzzleListTest, EveryRowHasItsLevelsPreviewAndSeparator) {
  PuzzleScene* list = open(2);
  ASSERT_NE(list, nullptr);
  auto* preview = dynamic_cast<PuzzlePreview*>(row(list, 0)->getChildByTag(PuzzleScene::kTagPreview));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->getPosition(), Vec2(10, 6));
  EXPECT_EQ(preview->getChildrenCount(), 3u);  // the background, the cart and one block
  EXPECT_NE(row(list, 0)->getChildByTag(PuzzleScene::kTagSeparator), nullptr);
  // A cell's tag is its row index.
  EXPECT_EQ(row(list, 0)->getTag(), 0);
  EXPECT_EQ(row(list, 2)->getTag(), 2);
}

TEST_F(PuzzleListTest, ReturningFromAGameScrollsToTheNextUnsolvedLevel) {
  // Levels 0 to 19 are solved, which makes row 20 the first unsolved one and the one the list
  // scrolls to.
  for (int i = 0; i < 20; ++i) complete(i, 3, 1, 5);
  PuzzleScene* list = open(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getCurrentRow(), 20);
  EXPECT_EQ(topRow(list), 20);

  touchRow(list, 20);
  run(0.4f);
  ASSERT_NE(screen<GameScene>(), nullptr);
  // Saved while the game still covers the list, so it is the return that has to bring in the new
  // progress. The list is the same object as before, not a new one built from fresh data.
  complete(20, 1, 3, 8);  // what the game saves
  Director::shared().popScene();
  run(0.4f);
  ASSERT_EQ(screen<PuzzleScene>(), list);
  EXPECT_EQ(list->getCurrentRow(), 21);
  EXPECT_EQ(topRow(list), 21);  // before the checks below scroll
  EXPECT_FALSE(locked(list, 21));
  EXPECT_TRUE(locked(list, 22));
  EXPECT_EQ(stars(list, 20), (std::vector<bool>{true, false, false}));
}

TEST_F(PuzzleListTest, AFullySolvedPackShowsItsEndWithEveryRowOpen) {
  // The keys a completion writes, in one transaction, then read as at start-up.
  sqliteDB* store = sqliteDB::Share();
  {
    // SQLite would otherwise commit each of the 8,768 writes, two for each of 4,384 levels, on its
    // own. The inner braces end the transaction before the progress is loaded.
    sqliteDB::Transaction all(store);
    // Keys number the levels from 1 while indexes start at 0, so the loop begins one past the
    // boundary and includes kLevelCount itself.
    for (int n = kPackBoundaries[2] + 1; n <= kLevelCount; ++n) {
      store->setIntegerForKey(("Level_" + std::to_string(n) + "_stars").c_str(), 1);
      store->setBoolForKey(("Level_" + std::to_string(n) + "_complete").c_str(), true);
    }
    ASSERT_TRUE(all.commit());
  }
  // The keys were written straight to the store, so the progress held in memory has to be replaced
  // by hand before the list is opened.
  PuzzleBase::getInstance()->packs = loadProgress(store);
  PuzzleScene* list = open(2);
  ASSERT_NE(list, nullptr);
  // With no unsolved level left, the current row is the last one: 4384 - 1.
  EXPECT_EQ(list->getCurrentRow(), 4383);
  engine::TableView* table = list->getTableView();
  // The last row cannot reach the top of the view, because no rows follow to fill the space below
  // it. The scroll stops at the end of its range, which is why topRow() is not used here.
  EXPECT_EQ(table->getContentOffset(), table->maxContainerOffset());  // the bottom, as far as it goes
  for (int idx : {4383, 4380, 4375}) EXPECT_FALSE(locked(list, idx)) << idx;
  EXPECT_FALSE(locked(list, 0));
}

TEST_F(PuzzleListTest, HighlightColoursTheRowsTexts) {
  PuzzleScene* list = open(0);
  ASSERT_NE(list, nullptr);
  engine::TableViewCell* first = row(list, 0);
  // The highlight callbacks are called by hand, so the colours can be read between the two and no
  // level opens.
  list->tableCellHighlight(list->getTableView(), first);
  EXPECT_EQ(find<engine::Label>(first, PuzzleScene::kTagTitle)->getTextColor(), (engine::Color4B{255, 198, 0, 255}));
  EXPECT_EQ(find<engine::Label>(first, PuzzleScene::kTagDescription)->getTextColor(), (engine::Color4B{255, 198, 0, 255}));
  list->tableCellUnhighlight(list->getTableView(), first);
  EXPECT_EQ(find<engine::Label>(first, PuzzleScene::kTagTitle)->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
}

TEST_F(PuzzleListTest, RefusesAPackOutsideTheCatalogue) {
  // Valid packs are 0 to 2. The two calls try the nearest value on each side, and both must give
  // null instead of an empty list.
  EXPECT_EQ(PuzzleScene::create("x", 3), nullptr);
  EXPECT_EQ(PuzzleScene::create("x", -1), nullptr);
}

}  // namespace
