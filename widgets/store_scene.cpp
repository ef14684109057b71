/*
 * Builds the sliding store panel, fills its table with product rows and a video row, and follows a
 * purchase to its result. A tap on a product shows the loading overlay, sets waiting_, records the
 * purchase with HintCredits and then asks the shell to buy. From then on IAP_Update polls once a
 * second until HintCredits has nothing pending, hides the overlay and shows the outcome. Because
 * the pending purchase lives in HintCredits and not here, a store opened later can take up the
 * wait.
 */
#include "widgets/store_scene.h"

#include "bridge/obj_calls.h"
#include "engine/render/draw_node.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "text/format.h"
#include "text/localized_string.h"
#include "widgets/hint_credits.h"
#include "widgets/platform_calls.h"

namespace {

constexpr const char* kUpdateKey = "IAP_Update";
// In seconds. The delay before the dimming in init is written out as 0.3 too, so the two have to
// change together.
constexpr float kSlide = 0.3f;
constexpr float kFade = 0.2f;

void setLabelColor(engine::Node* cell, engine::Color3B c) {
  if (auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(StoreScene::kTagName)))
    label->setTextColor({c.r, c.g, c.b, 255});
}

}  // namespace

StoreScene* StoreScene::create() { return engine::create<StoreScene>(); }

bool StoreScene::init() {
  if (!Layer::init()) return false;
  const engine::Size win = winSize(), v = visibleSize();
  PlatformCalls& shell = platformCalls();
  // A run that cannot save takes no payment and no video: their hints would be gone when it ends.
  keepsHints_ = !sqliteDB::Share()->isUnreadable();
  const bool sells = shell.sellsHintPacks() && keepsHints_;
  // All or nothing: a shell that reports four products gets no product rows. The count is fixed
  // here, so products that arrive later show up in the next store opened. This and keepsHints_
  // must be set before the table loads, as numberOfCellsInTableView reads both.
  productRows_ = sells && shell.productsCount() >= kProductRows ? kProductRows : 0;
  HintCredits::shared().start();
  schedule([this](float dt) { IAP_Update(dt); }, 1.0f, kUpdateKey);

  auto* dim = engine::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
  dim->setAnchorPoint({0, 0});
  dim->setPosition(0, 0);
  addChild(dim, 0, kTagDim);
  // The dimming layer is a child of the store and slides with it, so it stays transparent until
  // the slide is over; otherwise its edge would be seen moving up the screen.
  dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.3f), engine::FadeTo::create(kFade, 180)}));

  engine::Scale9Sprite* panel = Create9Box("box_bound.png", 478, 738);
  const engine::Vec2 at{v.width * 0.5f, v.height * 0.5f};
  // Without the panel image the planned size still places the table and the close button.
  const engine::Size box = panel ? panel->getContentSize() : engine::Size{478, 738};
  if (panel) {
    panel->setPosition(at);
    addChild(panel, 0);
    if (engine::Label* title = makeLabel(textOf("shop_title"), 60, kAccent)) {
      title->setPosition(box.width * 0.5f, box.height + 40);
      panel->addChild(title);
    }
    // A store that sells nothing would leave an empty panel: it says why, or where hints are sold.
    if (!sells)
      if (engine::Label* note = makeLabel(textOf(shell.sellsHintPacks() ? "shop_progress_unread" : "shop_phone_only"),
                                          30, engine::kWhite, 0, {box.width - 60, 0}, engine::TextHAlign::Center)) {
        note->setPosition(box.width * 0.5f, box.height * 0.5f);
        panel->addChild(note, 1, kTagNoProducts);
      }
  }

  // With a box height of 738 the view is 688 high, which holds six rows of 110 (660): five
  // products and the video row fit without scrolling.
  tableView_ = engine::TableView::create(this, {440, box.height - 50});
  tableView_->setDelegate(this);
  tableView_->setPosition(at.x - 240, at.y - (box.height - 50) * 0.5f);
  addChild(tableView_, 1);
  tableView_->reloadData();

  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  if (engine::MenuItemSprite* close =
          createMenuItemSpriteFrameName("btn_exit.png", [this](engine::Node* s) { menCallbackClose(s); })) {
    close->setAnchorPoint({0, 0});
    close->setPosition(at.x + box.width * 0.5f - 50, at.y + box.height * 0.5f - 50);
    menu->addChild(close, 0, kTagClose);
  }
  addChild(menu, 1);

  // A purchase another store started is still under way: this one waits for it.
  if (HintCredits::shared().purchasePending()) {
    waiting_ = true;
    setLoading(true);
  }
  // Starts one window height below its place, out of sight, and slides up to the origin.
  setPosition(0, -win.height);
  runAction(engine::MoveTo::create(kSlide, {0, 0}));
  return true;
}

void StoreScene::onEnter() {
  Layer::onEnter();
  listener_ = engine::TouchListener::create();
  // Accepting and swallowing each touch that reaches this listener keeps it from the screen
  // underneath. The listener is made anew on each enter and dropped in onExit.
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [](const engine::Touch&) { return true; };
  engine::Director::shared().touchDispatcher().addListener(listener_.get(), this);
}

void StoreScene::onExit() {
  if (listener_) engine::Director::shared().touchDispatcher().removeListener(listener_.get());
  listener_ = {};
  Layer::onExit();
}

void StoreScene::IAP_Update(float) {
  HintCredits& credits = HintCredits::shared();
  // Runs on each tick, even when this store waits for nothing; the lines below concern only a
  // purchase it is waiting for.
  credits.check();
  if (!waiting_ || credits.purchasePending()) return;
  // An outcome of None ends the wait with no message: the overlay goes and the rows can be tapped
  // again.
  setLoading(false);
  const HintCredits::Result result = credits.takeResult();
  if (result.outcome == HintCredits::Outcome::Failed) {
    showResult(formatLocalized("DLG_iap_error", result.error).c_str());
  } else if (result.outcome != HintCredits::Outcome::None) {
    const bool kept = result.outcome == HintCredits::Outcome::Succeeded;
    showResult(textOf(kept ? "DLG_iap_success" : "DLG_iap_unsaved"));
    // Reloading asks rewardReady again, so the video row may come or go here.
    tableView_->reloadData();
  }
  waiting_ = false;
}

void StoreScene::showResult(const char* message) {
  if (AlertBox* box = AlertBox::create("", message, kTagResult, this, AlertTypeOk, engine::TextHAlign::Left)) {
    box->captionAnswer(AlertBox::kButtonOk, textOf("answer_ok"));
    // kDialogZ is 10, which puts the message above the loading overlay at 9.
    addChild(box, kDialogZ, kTagResult);
  }
}

// Overlay and spinner are made on the first call and reused later. They share one tag without a
// clash, since the spinner is looked up among the overlay's children.
void StoreScene::setLoading(bool show) {
  const engine::Size win = winSize();
  engine::Node* overlay = getChildByTag(kTagLoading);
  if (!overlay) {
    overlay = engine::LayerColor::create({0, 0, 0, 180}, win.width, win.height);
    overlay->setAnchorPoint({0, 0});
    addChild(overlay, 9, kTagLoading);
  }
  overlay->setVisible(show);
  engine::Node* spinner = overlay->getChildByTag(kTagLoading);
  if (!spinner) {
    spinner = CreateSpriteA("spinner.png");
    // Without the spinner image the overlay still shows, and tableCellTouched still ignores taps.
    if (!spinner) return;
    spinner->setPosition(win.width * 0.5f, win.height * 0.5f);
    overlay->addChild(spinner, 0, kTagLoading);
  }
  if (show) {
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.2f, -360)));
  } else {
    // Each show starts an endless rotation, so hiding has to stop it; otherwise the next show
    // would add a second one.
    spinner->stopAllActions();
    spinner->setRotation(0);
  }
}

void StoreScene::menCallbackClose(engine::Node*) {
  PlayEffect("click.wav");
  if (closing_) return;  // the store is already sliding away
  // Set before the actions start, so that a second press cannot queue another slide and removal.
  // The store is gone after about half a second: 0.2 for the fade, then 0.3 for the slide.
  closing_ = true;
  if (engine::Node* dim = getChildByTag(kTagDim)) dim->runAction(engine::FadeOut::create(kFade));
  runAction(engine::Sequence::create({engine::DelayTime::create(kFade),
                                      engine::MoveTo::create(kSlide, {0, -winSize().height}),
                                      engine::RemoveSelf::create(true)}));
}

bool StoreScene::onBack() {
  // While the store is already closing this does nothing but click, yet the press still counts as
  // taken and does not reach the screen below.
  menCallbackClose(nullptr);
  return true;
}

bool StoreScene::onKey(engine::Key key) {
  if (!closing_) focus_.onKey(tableView_, this, key);
  return true;
}

engine::Size StoreScene::tableCellSizeForIndex(engine::TableView*, int) { return {440, 110}; }

int StoreScene::numberOfCellsInTableView(engine::TableView*) {
  // The video row comes last: with five products its index is 5, with none it is 0.
  return productRows_ + (keepsHints_ && platformCalls().rewardReady() ? 1 : 0);
}

engine::TableViewCell* StoreScene::tableCellAtIndex(engine::TableView* table, int idx) {
  // A recycled cell may have shown another row, so whatever differs between rows must be set below
  // in both branches.
  engine::TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = engine::TableViewCell::create();
    if (engine::Sprite* icon = engine::Sprite::create("icon_hint.png")) {
      icon->setPosition(70, 60.5f);
      cell->addChild(icon, 1);
    }
    if (engine::Label* name = makeLabel("", 30, {}, 0, {300, 0})) {
      name->setAnchorPoint({0, 0.5f});
      name->setPosition(130, 66);
      cell->addChild(name, 1, kTagName);
    }
    if (engine::Label* price = makeLabel("", 35, kAccent)) {
      price->setAnchorPoint({1, 0.5f});
      price->setPosition(430, 33);
      cell->addChild(price, 1, kTagPrice);
    }
  }
  // A recycled cell still carries its old separator; without this, lines would pile up.
  cell->removeChildByTag(kTagSeparator, true);
  engine::DrawNode* line = engine::DrawNode::create();
  line->drawLine({0, 0}, {400, 0}, 2, opaque(kAccent));
  line->setPosition(40, 0);
  cell->addChild(line, 0, kTagSeparator);

  auto* name = dynamic_cast<engine::Label*>(cell->getChildByTag(kTagName));
  auto* price = dynamic_cast<engine::Label*>(cell->getChildByTag(kTagPrice));
  if (idx >= productRows_) {
    if (name) name->setString(textOf("product_Watch_video"));
    if (price) price->setVisible(false);
    // The tag tells tableCellTouched what the row stands for: -2 for the video, otherwise the
    // product's index.
    cell->setTag(kTagVideoRow);
  } else {
    // Row 0 reads the text "product_01_name": the keys count from 1, the rows from 0.
    if (name) name->setString(textOf(int2str(idx + 1, "product_%02d_name").c_str()));
    if (price) {
      // The cell may have been the video row, which hides its price.
      price->setVisible(true);
      price->setString(platformCalls().productPrice(kProductIdentifiers[idx]));
    }
    cell->setTag(idx);
  }
  focus_.mark(cell, idx, tableCellSizeForIndex(table, idx));
  return cell;
}

void StoreScene::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  PlayEffect("click.wav");
  // While a purchase is under way, taps on rows click but do nothing else, so no second purchase
  // starts from here.
  if (engine::Node* overlay = getChildByTag(kTagLoading); overlay && overlay->isVisible()) return;
  PlatformCalls& shell = platformCalls();
  const int tag = cell->getTag();
  if (tag == kTagVideoRow) {
    // Asked again because the video may have stopped being ready since the row was built.
    if (shell.rewardReady()) shell.showReward();
    return;
  }
  // The shell's product count is read afresh, and the tag must also lie within the identifier
  // table it indexes.
  if (tag < 0 || tag >= shell.productsCount() || tag >= kProductIdentifierCount) return;
  setLoading(true);
  waiting_ = true;
  // The wait and the purchase are recorded before the shell is called, so that an outcome that
  // comes at once finds them in place.
  HintCredits::shared().purchaseStarted(tag);
  shell.buyProduct(kProductIdentifiers[tag]);
}

void StoreScene::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) { setLabelColor(cell, kAccent); }
// The empty colour is the one the name label was created with.
void StoreScene::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) { setLabelColor(cell, {}); }
