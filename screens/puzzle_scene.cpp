/*
 * Shows a pack's levels as table rows and opens the touched one. A row index plus first_ gives the
 * level index used by PuzzleBase and the game. The table asks tableCellAtIndex for a row, which
 * reuses an old cell or builds one with newRow, and fillRow then writes the level into it. fillRow
 * selects the level in the shared PuzzleBase, whose fields hold that level until another is
 * selected. Progress is read again in onEnter, so returning from a game refreshes locks, stars and
 * texts.
 */
#include "screens/puzzle_scene.h"

#include <algorithm>

#include "core/puzzle_base.h"
#include "engine/render/draw_node.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/transition.h"
#include "game/game_scene.h"
#include "screens/puzzle_preview.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "text/format.h"
#include "text/localized_string.h"
#include "widgets/scroll_bar.h"

namespace {

constexpr int kStars = 3;
constexpr float kStarsX = 350, kStarStep = 40, kTopLineY = 71;

// Stricter than complete alone: a completed record without stars gets the unsolved description,
// yet its row is not locked.
bool solved(const LevelProgress& p) { return p.complete && p.stars > 0; }

void setLabelColor(engine::Node* row, int tag, engine::Color3B c) {
  if (auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(tag))) label->setTextColor({c.r, c.g, c.b, 255});
}

}  // namespace

engine::Scene* PuzzleScene::scene(const std::string& title, int pack) { return sceneWith(create(title, pack)); }

PuzzleScene* PuzzleScene::create(const std::string& title, int pack) { return engine::create<PuzzleScene>(title, pack); }

// The pack is checked before it indexes packs. first_, last_ and pack_ must be set before
// firstUnsolvedRow and before the table, which takes its row count from them.
bool PuzzleScene::init(const std::string& title, int pack) {
  if (!Layer::init()) return false;
  PuzzleBase* base = PuzzleBase::getInstance();
  if (pack < 0 || size_t(pack) >= base->packs.size()) return false;
  title_ = title;
  first_ = base->packs[size_t(pack)].first;
  last_ = base->packs[size_t(pack)].last;
  pack_ = pack;
  currentRow_ = firstUnsolvedRow();

  const engine::Size win = winSize(), v = visibleSize();
  const float t = tallShift(), extra = (win.height - kDesignHeight) / 2;
  addLevelBackgrounds(this);
  if (engine::Scale9Sprite* frame = Create9Box("box_bound.png", int(win.width), int(win.height - 230 - extra))) {
    frame->setPosition(win.width / 2, win.height / 2 + 10);
    addChild(frame, 0);
  }
  titleLabel_ = makeLabel(title_, 60, packColor(pack_), 8);
  if (titleLabel_) {
    titleLabel_->setPosition(v.width / 2, (v.height - t) * 0.96f);
    addChild(titleLabel_, 0);
  }

  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  // Stays 0 when the button can't be made; the table is then laid out without it.
  float exitHeight = 0;
  if (engine::MenuItemSprite* exit =
          createMenuItemSpriteFrameName("btn_exit.png", [this](engine::Node* s) { menuCallbackClose(s); })) {
    exit->setPosition(win.width - 60, win.height - 60 - t);
    exitHeight = exit->getContentSize().height;
    menu->addChild(exit, 0, kTagExit);
  }
  addChild(menu, 0);

  // exitHeight raises the bottom edge and shortens the view by the same amount, so the top edge
  // does not depend on the button.
  tableView_ = engine::TableView::create(this, {v.width - 100, v.height - exitHeight - 230 - extra});
  tableView_->setDelegate(this);
  tableView_->setPosition(50, exitHeight + 90 + t);
  addChild(tableView_, 0);

  scrollBar_ = ScrollBar::create("vr_slider_bg.png", "vr_slider.png", tableView_, SclBarVertical);
  if (scrollBar_) {
    const engine::Size view = tableView_->getViewSize();
    scrollBar_->SetWidth(25);
    scrollBar_->setPosition(view.width + tableView_->getPositionX() - 10, view.height / 2 + tableView_->getPositionY());
    addChild(scrollBar_, 0);
  }
  return true;
}

// Turns the pack's last index into a row and keeps it inside the list: with first_ 100 and last_
// 199, index 105 gives row 5 and 250 gives row 99. The inner max keeps the upper bound from
// falling below 0, which std::clamp requires.
int PuzzleScene::firstUnsolvedRow() const {
  return std::clamp(PuzzleBase::getInstance()->packs[size_t(pack_)].getLastIndex() - first_, 0,
                    std::max(0, last_ - first_));
}

// currentRow_ comes first because fillRow decides the locks from it; scrolling comes last so that
// it works on the reloaded rows.
void PuzzleScene::onEnter() {
  Layer::onEnter();
  currentRow_ = firstUnsolvedRow();
  tableView_->reloadData();
  tableView_->scrollToCellIndex(currentRow_);
}

void PuzzleScene::menuCallbackClose(engine::Node*) { popWithClick(); }

bool PuzzleScene::onBack() {
  menuCallbackClose(nullptr);
  return true;
}

engine::Size PuzzleScene::tableCellSizeForIndex(engine::TableView*, int) {
  return {winSize().width - 100, kRowHeight};
}

// last_ is inclusive. The defaults 0 and -1 give an empty list.
int PuzzleScene::numberOfCellsInTableView(engine::TableView*) { return last_ - first_ + 1; }

// Builds the parts that all rows share, without level data. The tags are how fillRow finds the
// changing parts again; the star outlines stay the same and need none.
engine::TableViewCell* PuzzleScene::newRow() {
  const float textWidth = visibleSize().width - 120;
  engine::TableViewCell* row = engine::TableViewCell::create();
  auto addText = [&](float size, float y, int tag) {
    if (engine::Label* label = makeLabel("", size, {}, 0, {textWidth, 0}, engine::TextHAlign::Left)) {
      label->setAnchorPoint({0, 0.5f});
      label->setPosition(110, y);
      row->addChild(label, 0, tag);
    }
  };
  addText(30, kTopLineY, kTagTitle);
  addText(22, 26, kTagDescription);
  for (int k = 0; k < kStars; ++k) {
    const float x = kStarsX + kStarStep * float(k);
    if (engine::Sprite* outline = CreateSpriteA("star1.png")) {
      outline->setScale(0.4f);
      outline->setPosition(x, kTopLineY);
      row->addChild(outline, 0);
    }
    if (engine::Sprite* star = CreateSpriteA("particle.png")) {
      star->setPosition(x, kTopLineY);
      star->setVisible(false);
      row->addChild(star, 0, kTagFirstStar + k);
    }
  }
  // An empty board leaves just the background until fillRow calls setBoard.
  PuzzlePreview* preview = PuzzlePreview::create({});
  preview->setAnchorPoint({0, 0});
  preview->setPosition(10, 6);
  row->addChild(preview, 0, kTagPreview);
  if (engine::Sprite* lock = CreateSpriteA("icon_locker.png")) {
    // Centre of the preview: 80 / 2 plus its offset of 10 and 6 gives 50, 46.
    lock->setPosition(preview->getContentSize().width / 2 + 10, preview->getContentSize().height / 2 + 6);
    row->addChild(lock, 0, kTagLock);
  }
  return row;
}

// Cells are reused, so everything that differs between levels has to be set here, including hiding
// what the previous level showed. getDataAtIndex must run before the record, minmove and
// boardEntries are read.
void PuzzleScene::fillRow(engine::TableViewCell* row, int idx) {
  PuzzleBase* base = PuzzleBase::getInstance();
  base->getDataAtIndex(first_ + idx);
  const LevelProgress& record = *base->current;

  // Without this a reused cell would gain another line each time it is filled.
  row->removeChildByTag(kTagSeparator, true);
  engine::DrawNode* line = engine::DrawNode::create();
  line->drawLine({0, 0}, {winSize().width - 100, 0}, 2, opaque(kAccent));
  row->addChild(line, 0, kTagSeparator);

  if (auto* title = dynamic_cast<engine::Label*>(row->getChildByTag(kTagTitle)))
    title->setString(formatLocalized("level_title", idx + 1));
  if (auto* description = dynamic_cast<engine::Label*>(row->getChildByTag(kTagDescription)))
    description->setString(solved(record) ? formatLocalized("level_desc1", record.minMove, base->minmove,
                                                            GetClockStr(record.time))
                                          : formatLocalized("level_desc2", base->minmove));
  if (auto* preview = dynamic_cast<PuzzlePreview*>(row->getChildByTag(kTagPreview))) preview->setBoard(base->boardEntries);
  // With currentRow_ 4, rows 0 to 4 are open; row 7 is open only if it was completed.
  if (engine::Node* lock = row->getChildByTag(kTagLock)) lock->setVisible(idx > currentRow_ && !record.complete);
  const bool earned[kStars] = {solved(record), record.complete && record.stars >= 2,
                               record.complete && record.stars >= 3};
  for (int k = 0; k < kStars; ++k)
    if (engine::Node* star = row->getChildByTag(kTagFirstStar + k)) star->setVisible(earned[k]);
  // tableCellTouched reads the row index back from this tag.
  row->setTag(idx);
}

// The rows a scroll brings in share one read of the store.
void PuzzleScene::fillCells(engine::TableView*, const std::function<void()>& fillRun) {
  // The commit follows fillRun so that the rows are filled inside the transaction.
  sqliteDB::Transaction reading(sqliteDB::Share());
  fillRun();
  reading.commit();
}

engine::TableViewCell* PuzzleScene::tableCellAtIndex(engine::TableView* table, int idx) {
  engine::TableViewCell* row = table->dequeueCell();
  if (!row) row = newRow();
  fillRow(row, idx);
  return row;
}

// The visible lock itself is the test, so a touch agrees with what the row shows. A locked row
// returns before the click sound, and a null game scene leaves the list in place.
void PuzzleScene::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (engine::Node* lock = cell->getChildByTag(kTagLock); lock && lock->isVisible()) return;
  PlayEffect("click.wav");
  if (engine::Scene* game = GameScene::createScene(first_ + cell->getTag()))
    engine::Director::shared().pushScene(engine::TransitionZoomFlipX::create(kFlip, game));
}

void PuzzleScene::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
  setLabelColor(cell, kTagTitle, kAccent);
  setLabelColor(cell, kTagDescription, kAccent);
}

// An empty colour is the one newRow gave the labels.
void PuzzleScene::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
  setLabelColor(cell, kTagTitle, {});
  setLabelColor(cell, kTagDescription, {});
}
