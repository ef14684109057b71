/*
 * Builds a modal dialog or a tutorial pointer as a layer, passes taps and keys on to a delegate,
 * and then takes the layer away. Each kind has its own initialiser, but both make their buttons
 * through one helper, so a tap and the Enter key both end in alertFunc. That function reports by
 * the sender's tag and then looks for a menu tagged kTagMenu: a dialog has one and slides out, a
 * pointer has none and goes at once. An answered box carries the tag -1, which the key handling
 * reads as finished.
 */
#include "widgets/alert_box.h"

#include <algorithm>

#include "engine/render/label.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "support/audio.h"
#include "support/sprites.h"
#include "widgets/screen_parts.h"

namespace {

// Room beside and above the tutorial caption on its panel: little above, so
// the hands on the board's lowest row stay clear of it.
constexpr float kCaptionMargin = 10, kCaptionPadding = 4;
// Answer captions: their size, and their gap above the button.
constexpr float kAnswerSize = 26;
constexpr float kAnswerGap = 4;

}  // namespace

AlertBox* AlertBox::create(const char* title, const char* message, int tag, AlertBoxDelegate* delegate,
                           AlertType type, engine::TextHAlign alignment) {
  return engine::createWith<AlertBox>(
      [&](AlertBox& a) { return a.initDialog(title, message, tag, delegate, type, alignment); });
}

AlertBox* AlertBox::createQuestion(const char* title, const char* message, int tag, AlertBoxDelegate* delegate,
                                   const char* cancelText, const char* okText) {
  AlertBox* box = create(title, message, tag, delegate, AlertTypeOkCancel, engine::TextHAlign::Left);
  if (!box) return nullptr;
  // The captions hang on buttons found through the tagged menu, so they can be added only after
  // create has built it.
  box->captionAnswer(kButtonCancel, cancelText);
  box->captionAnswer(kButtonOk, okText);
  return box;
}

AlertBox* AlertBox::showNotice(const char* message) {
  engine::Scene* scene = engine::Director::shared().getRunningScene();
  // back() below needs at least one child, so a running scene without layers also gives null.
  if (!scene || scene->getChildren().empty()) return nullptr;
  // With no delegate the OK button has nobody to report to and simply closes the notice.
  AlertBox* box = create(nullptr, message, kTagNotice, nullptr, AlertTypeOk, engine::TextHAlign::Left);
  if (box) scene->getChildren().back()->addChild(box, kDialogZ, kTagNotice);
  return box;
}

AlertBox* AlertBox::CreateFocusCursor(engine::Vec2 position, const char* text, int tag,
                                      AlertBoxDelegate* delegate) {
  return engine::createWith<AlertBox>([&](AlertBox& a) { return a.initPointer(position, text, tag, delegate); });
}

engine::Menu* AlertBox::GetMenu() const { return dynamic_cast<engine::Menu*>(getChildByTag(kTagMenu)); }

// The tag set here decides which delegate method a press reaches, and is also how captionAnswer
// and the key focus find the button. The call-back holds a plain pointer to this box, so the item
// must not outlive it. Callers have to expect null.
engine::MenuItemSprite* AlertBox::button(const char* image, int tag) {
  engine::MenuItemSprite* item = createMenuItemSpriteFrameName(image, [this](engine::Node* s) { alertFunc(s); });
  if (item) item->setTag(tag);
  return item;
}

bool AlertBox::initDialog(const char* title, const char* message, int tag, AlertBoxDelegate* delegate,
                          AlertType type, engine::TextHAlign alignment) {
  if (!Layer::init()) return false;
  delegate_ = delegate;
  type_ = type;
  message_ = message ? message : "";
  setTag(tag);
  const engine::Size win = winSize();

  auto* dim = engine::LayerColor::create({0, 0, 0, 100}, win.width, win.height);
  dim->setAnchorPoint({0, 0});
  // The layer starts one window height too low; the MoveTo at the end of this method brings it up
  // to (0, 0).
  setPosition(0, -win.height);
  addChild(dim, 0, kTagDim);
  // Fully clear at first, whatever alpha the colour above has. The fade waits 0.3 s, as long as
  // the slide takes, so the background darkens once the dialog has arrived.
  dim->setOpacity(0);
  dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.3f), engine::FadeTo::create(0.2f, 180)}));

  engine::Sprite* box = nullptr;
  if (!message_.empty()) {
    box = CreateSpriteA("msg_box.png");
    if (box) {
      box->setOpacity(200);
      const engine::Size boxSize = box->getContentSize();
      // The text is centred and 70 narrower than its box, which leaves 35 free on either side.
      if (engine::Label* text = makeLabel(message_, 30, engine::kBlack, 0, {boxSize.width - 70, 0}, alignment)) {
        text->setPosition(boxSize.width * 0.5f, boxSize.height * 0.5f);
        box->addChild(text);
      }
    }
  }

  engine::Sprite* body = CreateSpriteA("msg_bound.png");
  if (!body) body = engine::Sprite::create();  // a missing image leaves an empty body, the buttons still work
  body->setAnchorPoint({0.5f, 0.5f});
  body->setPosition(win.width * 0.5f, win.height * 0.5f);
  addChild(body, 0, kTagBody);
  const engine::Size bodySize = body->getContentSize();

  if (engine::Sprite* character = CreateSpriteA("msg_char_normal.png")) {
    // The anchor at 0.8 of the width sits on the body's right edge, so a fifth of the character
    // stands out beyond it.
    character->setAnchorPoint({0.8f, 0});
    character->setPosition(bodySize.width, 30);
    body->addChild(character);
  }
  if (box) {
    box->setPosition(100, bodySize.height * 0.5f);
    body->addChild(box);
  }
  if (title) {
    if (engine::Label* label = makeLabel(title, 40, kAccent)) {
      label->setAnchorPoint({0.5f, 0.5f});
      label->setPosition(bodySize.width * 0.5f, bodySize.height - 60);
      body->addChild(label);
    }
  }
  // The body must have its final position by now, because the menu's height is worked out from it.
  addButtons(body);
  runAction(engine::MoveTo::create(0.3f, {0, 0}));
  return true;
}

// Creates both items but adds only those the type asks for. The menu is added and tagged even when
// it stays empty, since alertFunc takes a missing tagged menu to mean a pointer.
void AlertBox::addButtons(engine::Node* body) {
  engine::MenuItemSprite* ok = button("but_play_small.png", kButtonOk);
  engine::MenuItemSprite* cancel = button("btn_exit.png", kButtonCancel);
  auto* menu = engine::Menu::create();
  auto add = [menu](engine::MenuItem* item) {
    if (item) menu->addChild(item);
  };
  const engine::Size win = winSize();
  // A single button sits 200 from the window's right edge; the pair is centred instead.
  float x = win.width - 200;
  switch (type_) {
    case AlertTypeOkCancel:
      add(cancel);
      add(ok);
      menu->alignItemsHorizontallyWithPadding(body->getBoundingBox().size.width * 0.3f);
      x = win.width * 0.5f;
      break;
    case AlertTypeOk: add(ok); break;
    case AlertTypeCancel: add(cancel); break;
    case AlertTypeClose:
      // Close borrows the cancel button's image; the new tag is what sends its press to
      // onAlertClose.
      if (cancel) cancel->setTag(kButtonClose);
      add(cancel);
      break;
  }
  // The body is anchored at its centre, so half its height down is its lower edge, and the menu
  // goes 20 above that. A body 400 high centred at 320 puts the menu at 320 - 200 + 20 = 140.
  menu->setPosition(x, body->getPositionY() - body->getContentSize().height * 0.5f + 20);
  addChild(menu, 0, kTagMenu);
}

bool AlertBox::initPointer(engine::Vec2 position, const char* text, int tag, AlertBoxDelegate* delegate) {
  if (!Layer::init()) return false;
  delegate_ = delegate;
  message_ = text ? text : "";
  setTag(tag);
  const engine::Size win = winSize();

  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu);  // no tag: alertFunc then removes the pointer at once

  if (engine::Label* caption = makeLabel(message_, 40, kAccent, 6, {win.width - 70, 0})) {
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(win.width * 0.5f, win.height * 0.25f);
    // A quarter up the window the caption lies across the game's lower buttons
    // and the board's frame: a panel of its own keeps it readable over them.
    const engine::Size size = caption->getContentSize();
    // A caption of 300 by 50 gets a panel of 320 by 58. The panel is added before the caption so
    // that the text lies on top.
    if (engine::Scale9Sprite* panel =
            Create9Box("box_bound.png", int(size.width + 2 * kCaptionMargin), int(size.height + 2 * kCaptionPadding))) {
      panel->setPosition(caption->getPosition());
      addChild(panel, 0, kTagCaptionPanel);
    }
    addChild(caption);
  }
  engine::MenuItemSprite* hand = button("hand_point.png", kButtonOk);
  if (!hand) return true;  // no image, no hand: the pointer only shows its caption
  // The point four fifths across and up the image, not its centre, lands on the given position.
  hand->setAnchorPoint({0.8f, 0.8f});
  hand->setPosition(position);
  menu->addChild(hand, 0, kButtonOk);
  // The spotlight is the hand's child, so it goes wherever the hand goes, and z-order -1 puts it
  // behind the hand.
  if (engine::Sprite* spot = CreateSpriteA("focus_point.png")) {
    spot->setScale(16);
    spot->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = hand->getContentSize();
    spot->setPosition(size.width * 0.5f, size.height * 0.5f);
    hand->addChild(spot, -1);
  }
  return true;
}

void AlertBox::alertFunc(engine::Node* sender) {
  engine::RefPtr<AlertBox> keep(this);  // the delegate may remove the dialog
  PlayEffect("click.wav");
  // Without a sender or a delegate nothing is reported, but the box still closes.
  if (sender && delegate_) {
    switch (sender->getTag()) {
      case kButtonOk: delegate_->onAlertOk(this); break;
      case kButtonCancel: delegate_->onAlertCancel(this); break;
      case kButtonClose: delegate_->onAlertClose(this); break;
      default: break;
    }
  }
  // This comes after the delegate call, which needs the original tag to tell dialogs apart. From
  // here on onKey swallows keys without acting on them.
  setTag(-1);
  if (engine::Node* dim = getChildByTag(kTagDim)) dim->runAction(engine::FadeOut::create(0.2f));
  engine::Menu* menu = GetMenu();
  if (!menu) {
    removeFromParent(true);
    return;
  }
  // The dialog stays on screen for another half second; a disabled menu keeps a second press from
  // reporting again.
  menu->setEnabled(false);
  runAction(engine::FadeOut::create(0.2f));
  // Runs beside the fade above: 0.2 s of waiting while it fades, 0.3 s of sliding down, then
  // removal from the parent.
  runAction(engine::Sequence::create({engine::DelayTime::create(0.2f),
                                      engine::MoveTo::create(0.3f, {0, -winSize().height}),
                                      engine::RemoveSelf::create(true)}));
}

bool AlertBox::onKey(engine::Key key) {
  if (getTag() == -1) return true;  // answered and on its way out
  if (engine::Menu* menu = GetMenu()) {
    // The focus starts on OK. Its result is ignored because a modal box takes the key whether or
    // not it was used.
    focus_.onKey(menu, key, kButtonOk);
    return true;
  }
  // The pointer: its menu has no tag, and its hand is the OK button.
  if (key == engine::Key::Enter)
    for (engine::Node* child : getChildren())
      if (auto* menu = dynamic_cast<engine::Menu*>(child))
        if (auto* hand = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kButtonOk))) {
          // Activating the hand runs alertFunc, which removes the pointer from its parent, so the
          // loop must end here without another step through the children.
          hand->activate();
          break;
        }
  return true;
}

void AlertBox::captionAnswer(int buttonTag, const char* text) {
  engine::Menu* menu = GetMenu();
  engine::Node* button = menu ? menu->getChildByTag(buttonTag) : nullptr;
  if (!button || !text) return;
  // Dropping the old caption first makes a repeated call replace the text instead of stacking
  // labels. A null text has already returned and leaves the old caption alone.
  button->removeChildByTag(kTagAnswer, true);
  engine::Label* caption = makeLabel(text, kAnswerSize, kAccent, 3);
  if (!caption) return;
  const engine::Size size = button->getContentSize();
  // Anchored at its bottom centre, the caption starts 4 above the button's top edge: at y = 84 on
  // a button 80 high.
  caption->setAnchorPoint({0.5f, 0});
  caption->setPosition(size.width * 0.5f, size.height + kAnswerGap);
  button->addChild(caption, 1, kTagAnswer);
}

void AlertBox::onEnter() {
  Layer::onEnter();
  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(true);
  // Answering true claims the touch, and swallowing then keeps it from listeners further down.
  listener_->onTouchBegan = [](const engine::Touch&) { return true; };
  listener_->onTouchEnded = [](const engine::Touch&) {};
  engine::Director::shared().touchDispatcher().addListener(listener_.get(), this);
}

// Undoes onEnter: the listener is unregistered before it is released, and the next onEnter makes a
// new one.
void AlertBox::onExit() {
  if (listener_) engine::Director::shared().touchDispatcher().removeListener(listener_.get());
  listener_ = engine::RefPtr<engine::TouchListener>();
  Layer::onExit();
}
