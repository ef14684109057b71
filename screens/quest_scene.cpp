/*
 * Builds four pages once, then keeps their values up to date. buildPage makes the fixed parts, and
 * UpdateInfo puts the strings from valuesFor beside the captions. onEnter refreshes all pages
 * after a game or level list has been open, while update moves the page marker and watches for
 * hint changes. The play buttons share one callback, which decides by the page in view. Values
 * come from the shared PuzzleBase, where reading the current level also selects it.
 */
#include "screens/quest_scene.h"

#include <algorithm>

#include "core/puzzle_base.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/transition.h"
#include "game/game_scene.h"
#include "screens/puzzle_scene.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "text/format.h"
#include "text/localized_string.h"
#include "widgets/store_scene.h"

using engine::Vec2;

namespace {

// Indexed by page; page 0 uses the same picture as page 1.
constexpr const char* kCharacters[QuestScene::kPageCount] = {"msg_char_easy.png", "msg_char_easy.png",
                                                             "msg_char_normal.png", "msg_char_hard.png"};
// Text keys from top to bottom. valuesFor returns its strings in this same order, so a change here
// or in kCurrentCaptions needs the matching change there.
constexpr const char* kPackCaptions[QuestScene::kLines] = {"info_totle_level", "info_completed", "info_total_star",
                                                           "info_play_time", "info_used_hints"};
constexpr const char* kCurrentCaptions[QuestScene::kLines] = {"current_pack", "current_Level", "current_move",
                                                              "current_solve", "current_star"};
constexpr float kDotStep = 60;

// "Level_title%d" names the key of each page: "Level_title0" to "Level_title3".
std::string packTitle(int number) { return textOf(int2str(number, "Level_title%d").c_str()); }

// Null when the image can't be made, so callers test the result.
engine::Sprite* tinted(const char* image) {
  engine::Sprite* sprite = CreateSpriteA(image);
  if (sprite) sprite->setColor(kAccent);
  return sprite;
}

}  // namespace

engine::Scene* QuestScene::scene(int unused) { return sceneWith(create(unused)); }

QuestScene* QuestScene::create(int unused) { return engine::create<QuestScene>(unused); }

bool QuestScene::init(int) {
  if (!Layer::init()) return false;
  const engine::Size win = winSize(), v = visibleSize();
  const float t = tallShift();
  addLevelBackgrounds(this);
  buildButtons();

  pageView_ = engine::PageView::create(v);
  pageView_->setPosition(0, 0);
  for (int i = 0; i < kPageCount; ++i) {
    // The page has to be stored before UpdateInfo, which looks it up in pages_.
    pages_[size_t(i)] = buildPage(i);
    pageView_->addPage(pages_[size_t(i)]);
    UpdateInfo(i);
  }
  addChild(pageView_, 0);

  // Four dots 60 apart span 180, so starting 90 left of the middle centres them: for a width of
  // 640 they stand at 230, 290, 350 and 410.
  const float dotsX = float(int(win.width / 2 - 90));
  for (int k = 0; k < kPageCount; ++k)
    if (engine::Sprite* dot = tinted("bar_empty.png")) {
      dot->setPosition(dotsX + kDotStep * float(k), 220 + t);
      addChild(dot, 0);
    }
  marker_ = CreateSpriteA("bar_full.png");
  if (marker_) {
    // Starts on the first dot. update changes only x, so the height is settled here.
    marker_->setPosition(win.width / 2 - 90, 220 + t);
    addChild(marker_, 0);
  }
  // Needed for update to be called each frame.
  scheduleUpdate();
  return true;
}

void QuestScene::buildButtons() {
  const engine::Size win = winSize();
  const float t = tallShift();
  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  // Returns the new item so that the hint button can carry its count, or null when the image can't
  // be made.
  auto add = [&](const char* image, int tag, Vec2 at, void (QuestScene::*handler)(engine::Node*), bool tint) {
    engine::MenuItemSprite* item =
        createMenuItemSpriteFrameName(image, [this, handler](engine::Node* sender) { (this->*handler)(sender); });
    if (!item) return item;
    if (tint) item->setColor(kAccent);
    item->setPosition(at);
    menu->addChild(item, 0, tag);
    return item;
  };
  add("btn_exit.png", kTagExit, {win.width - 60, win.height - 60 - t}, &QuestScene::menuCallbackClose, false);
  // The tags -1 and 1 are also the page steps that menuCallbackChangePage adds.
  add("btn_navleft.png", kTagLeft, {120, 220 + t}, &QuestScene::menuCallbackChangePage, true);
  add("btn_navright.png", kTagRight, {win.width - 120, 220 + t}, &QuestScene::menuCallbackChangePage, true);
  if (engine::MenuItemSprite* hint =
          add("btn_hint.png", engine::Node::kInvalidTag, {70, win.height - 70 - t}, &QuestScene::menuCallbackOpenShop, false)) {
    hintCount_ = makeLabel(int2str(PuzzleBase::getInstance()->getTotalHint()), 30, kAccent, 4);
    if (hintCount_) {
      // The count is a child of the button, so its position is relative to the button and it moves
      // along with it.
      hintCount_->setPosition(hint->getContentSize().width / 2, hint->getContentSize().height / 2);
      hint->addChild(hintCount_, 20);
    }
  }
  // z 1 keeps the buttons in front of the page view, which is added later at z 0 and fills the
  // visible area.
  addChild(menu, 1);
}

engine::Node* QuestScene::buildPage(int page) {
  const engine::Size win = winSize(), v = visibleSize();
  engine::Node* container = engine::Node::create();
  container->setContentSize(v);

  // Page 0 belongs to no pack and takes the default colour; page 1 is pack 0, and so on.
  if (engine::Label* title = makeLabel(packTitle(page), 60, page > 0 ? packColor(page - 1) : engine::Color3B{}, 8)) {
    title->setPosition(win.width / 2, win.height / 2 + 300);
    container->addChild(title, 0);
  }
  // Stays 0 without a panel, which puts the play button in the middle of the page.
  float panelHeight = 0;
  if (engine::Sprite* panel = CreateSpriteA("msg_bound.png")) {
    panel->setPosition(win.width / 2, win.height / 2);
    panelHeight = panel->getContentSize().height;
    if (engine::Sprite* character = CreateSpriteA(kCharacters[page])) {
      // With this anchor a fifth of the character's width sticks out past the panel's right edge.
      character->setAnchorPoint({0.8f, 0});
      character->setPosition(panel->getContentSize().width, 30);
      panel->addChild(character, 0);
    }
    container->addChild(panel, 0);
  }
  // UpdateInfo computes the same top and the same step of 40, which keeps each value level with
  // its caption; change both together. The lines lie 160, 120, 80, 40 and 0 above the middle.
  const float top = float(int(win.height / 2 + 160));
  const float captionX = page > 0 ? win.width / 2 : win.width / 2 + 10;
  for (int k = 0; k < kLines; ++k)
    if (engine::Label* caption =
            makeLabel(textOf(page > 0 ? kPackCaptions[k] : kCurrentCaptions[k]), 30, kAccent, 2)) {
      // Anchored at the right, so captions of any length end at captionX, and the values start at
      // the middle plus 10.
      caption->setAnchorPoint({1, 0.5f});
      caption->setPosition(captionX, top - 40 * float(k));
      container->addChild(caption, 0);
    }

  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  container->addChild(menu, 0, kTagPlay);
  if (engine::MenuItemSprite* play = createMenuItemSpriteFrameName(
          "but_play_small.png", [this](engine::Node* sender) { menuCallbackSelectLevel(sender); })) {
    play->setPosition(win.width / 2, win.height / 2 - panelHeight / 2);
    menu->addChild(play, 0, kTagPlay);
  }
  return container;
}

// Pages above 0 sum up a pack; page 0 describes the saved level and, as a side effect, makes it
// the selected one in PuzzleBase.
std::array<std::string, QuestScene::kLines> QuestScene::valuesFor(int page) {
  PuzzleBase* base = PuzzleBase::getInstance();
  if (page > 0) {
    const LevelData& pack = base->packs[size_t(page - 1)];
    const int levels = pack.last - pack.first + 1;
    // An empty pack gives 0 instead of dividing by zero. 25 of 200 levels gives 12.5, shown as
    // "12.50%".
    const double done = levels > 0 ? pack.getCompletedCount() * 100.0 / levels : 0.0;
    return {int2str(levels), formatChecked("%3.2f%%", "", done), int2str(pack.getStarCount()),
            GetClockStr(pack.playTime), int2str(pack.hintsCount)};
  }
  const int current = savedCurrentLevel();
  // A negative pack index becomes 0, so it can be used on packs below.
  const int pack = std::max(0, base->getPackIndex(current));
  base->getDataAtIndex(current);
  const LevelProgress& record = *base->current;
  // Numbered from 1 within the pack: level 105 in a pack that starts at 100 is number 6.
  const std::string number = int2str(current - base->packs[size_t(pack)].first + 1);
  if (record.complete)
    return {packTitle(pack + 1), number, formatChecked("%d/%d", "", record.minMove, base->minmove),
            GetClockStr(record.time), int2str(record.stars)};
  return {packTitle(pack + 1), number, "??" + int2str(base->minmove, "/%d"), "??:??", "?"};
}

// Creates the value labels on the first call and rewrites them later. It does nothing for a page
// out of range, a page not built yet or an incomplete pack list.
void QuestScene::UpdateInfo(int page) {
  if (page < 0 || page >= kPageCount || PuzzleBase::getInstance()->packs.size() < size_t(kPackCount)) return;
  engine::Node* container = pages_[size_t(page)];
  if (!container) return;
  const std::array<std::string, kLines> values = valuesFor(page);
  const engine::Size win = winSize();
  const float top = float(int(win.height / 2 + 160));
  for (int k = 0; k < kLines; ++k) {
    if (auto* label = dynamic_cast<engine::Label*>(container->getChildByTag(kTagFirstValue + k))) {
      label->setString(values[size_t(k)]);
      // The current pack's name takes that pack's colour. The label is made in the default colour
      // during init and gets this one when onEnter updates it.
      if (k == 0 && page == 0) {
        const engine::Color3B c = packColor(PuzzleBase::getInstance()->getPackIndex(savedCurrentLevel()));
        label->setTextColor({c.r, c.g, c.b, 255});
      }
    } else if (engine::Label* made = makeLabel(values[size_t(k)], 30, {}, 2)) {
      made->setAnchorPoint({0, 0.5f});
      made->setPosition(win.width / 2 + 10, top - 40 * float(k));
      // The tag lets the next call find this label instead of adding a second one.
      container->addChild(made, 0, kTagFirstValue + k);
    }
  }
}

void QuestScene::onEnter() {
  Layer::onEnter();
  for (int page = 0; page < kPageCount; ++page) UpdateInfo(page);
  showHintCount();
}

// Storing the change counter along with the total stops update from reading the total again until
// the counter moves. The label is touched only when its text differs.
void QuestScene::showHintCount() {
  PuzzleBase* base = PuzzleBase::getInstance();
  shownHintChanges_ = base->hintTotalChanges();
  const std::string total = int2str(base->getTotalHint());
  if (hintCount_ && hintCount_->getString() != total) hintCount_->setString(total);
}

// Each frame costs a position and a comparison: the store is read again only
// after the total was saved (a purchase, a reward, a hint spent).
void QuestScene::update(float) {
  // Page 2 puts the marker at the middle plus 30, on the third dot.
  if (marker_ && pageView_)
    marker_->setPositionX(winSize().width / 2 - 90 + kDotStep * float(pageView_->getCurrentPageIndex()));
  if (PuzzleBase::getInstance()->hintTotalChanges() != shownHintChanges_) showHintCount();
}

void QuestScene::menuCallbackClose(engine::Node*) { popWithClick(); }

void QuestScene::menuCallbackChangePage(engine::Node* sender) {
  PlayEffect("click.wav");
  // A null sender steps by 0 and stays on the page. Steps past either end are ignored, so the
  // pages don't wrap round.
  const int target = pageView_->getCurrentPageIndex() + (sender ? sender->getTag() : 0);
  if (target >= 0 && target < kPageCount) pageView_->scrollToPage(target);
}

// The store is a child laid over this layer, not a pushed scene. Closing it does not run onEnter
// here, so a changed hint total is picked up by update.
void QuestScene::menuCallbackOpenShop(engine::Node*) {
  PlayEffect("click.wav");
  if (StoreScene* store = StoreScene::create()) addChild(store, kDialogZ);
}

// Page 0 continues the saved level; the others open the list of pack page - 1. If no scene could
// be made, the selection stays open.
void QuestScene::menuCallbackSelectLevel(engine::Node*) {
  const int page = pageView_->getCurrentPageIndex();
  PlayEffect("click.wav");
  engine::Scene* next = page == 0 ? GameScene::createScene(savedCurrentLevel()) : PuzzleScene::scene(packTitle(page), page - 1);
  if (next) engine::Director::shared().pushScene(engine::TransitionZoomFlipX::create(kFlip, next));
}

bool QuestScene::onBack() {
  menuCallbackClose(nullptr);
  return true;
}
