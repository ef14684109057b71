/*
 * Turns touches into button presses. A menu owns one touch listener, registered from onEnter to
 * onExit, and remembers in pressed_ the item a touch began on. Later touch events only select,
 * unselect or activate that item, found again through itemAt. An item made of images answers each
 * change of state by choosing which of its children is visible.
 */
#include "engine/scene/menu.h"

#include "engine/scene/director.h"
#include "text/log.h"

namespace engine {

// ---- MenuItem ------------------------------------------------------------

bool MenuItem::init(MenuCallback callback) {
  setAnchorPoint({0.5f, 0.5f});
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  const RefPtr<MenuItem> keep(this);  // the call-back may remove the item
  const MenuCallback callback = callback_;
  callback(this);
}

// ---- MenuItemSprite -----------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
  return engine::create<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
  return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
  if (!normal) {
    logLine("menu", "MenuItemSprite: no normal image");
    return false;
  }
  if (!MenuItem::init(std::move(callback))) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image) {
  if (slot == image) return;
  if (slot) removeChild(slot, true);
  // removeChild may have destroyed the old image, so the pointer is dropped at once. The slot
  // stays null if the new image is null or already has a parent.
  slot = nullptr;
  if (image) {
    if (image->getParent()) {
      logLine("menu", "MenuItemSprite: the image already has a parent");
    } else {
      image->setAnchorPoint({0, 0});
      addChild(image, 0);
      slot = image;
    }
  }
  showImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
  if (!image) {
    logLine("menu", "MenuItemSprite: the normal image cannot be removed");
    return;
  }
  replace(normalImage_, image);
  // The item's size, and with it the touch area, follows the normal image only if replace accepted
  // it.
  if (normalImage_ == image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selectedImage_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replace(disabledImage_, image); }

void MenuItemSprite::selected() {
  MenuItem::selected();
  showImage();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  showImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  showImage();
}

// Must run after every change of state or image. A state without its own image falls through to
// the next test: a disabled item with no disabled image shows the selected one while selected,
// else the normal one.
void MenuItemSprite::showImage() {
  Node* shown = normalImage_;
  if (!isEnabled() && disabledImage_) {
    shown = disabledImage_;
  } else if (isSelected() && selectedImage_) {
    shown = selectedImage_;
  }
  for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
    if (image) image->setVisible(image == shown);
  }
}

// ---- Menu -------------------------------------------------------------------------

Menu* Menu::create() { return engine::create<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return engine::create<Menu>(std::vector<MenuItem*>(items));
}

bool Menu::init() {
  // The position then means the lower-left corner, while scaling and rotation still turn about the
  // centre set by the anchor.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::shared().getWinSize());
  listener_ = TouchListener::calling(this, &Menu::began, &Menu::moved, &Menu::ended, &Menu::cancelled);
  listener_->setSwallowTouches(true);
  return true;
}

bool Menu::init(const std::vector<MenuItem*>& items) {
  if (!init()) return false;
  for (MenuItem* item : items) addChild(item);
  return true;
}

void Menu::onEnter() {
  Node::onEnter();
  Director::shared().touchDispatcher().addListener(listener_.get(), this);
}

void Menu::onExit() {
  // Unregistered before the rest of the exit, and the pressed item is let go, so the menu does not
  // come back with a button held down.
  Director::shared().touchDispatcher().removeListener(listener_.get());
  if (pressed_) pressed_->unselected();
  pressed_ = {};
  Node::onExit();
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && pressed_) {
    pressed_->unselected();
    pressed_ = {};
  }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  const std::vector<Node*>& items = getChildren();
  // Also guards the subtraction below: size() is unsigned, so 0 - 1 would wrap to a huge number.
  if (items.empty()) return;
  float width = padding * float(items.size() - 1);
  for (const Node* item : items) width += item->getContentSize().width * item->getScaleX();
  // Widths 100 and 60 with padding 20 make a row of 180 starting at -90. The first centre is -40,
  // x moves on to 30, and the second centre is 60, ending at 90. The centres are right for items
  // anchored at 0.5.
  float x = -width / 2;
  for (Node* item : items) {
    const float w = item->getContentSize().width * item->getScaleX();
    item->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

MenuItem* Menu::itemAt(Vec2 world) const {
  const std::vector<Node*>& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    // Hidden and disabled items are passed over and do not block, so an item beneath one can still
    // be hit.
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const Size size = item->getContentSize();
    // Testing in the item's own space accounts for rotation and scale of the item and its
    // ancestors.
    if (Rect(0, 0, size.width, size.height).containsPoint(item->convertToNodeSpace(world))) return item;
  }
  return nullptr;
}

bool Menu::began(const Touch& touch) {
  if (!enabled_ || !isRunning() || !isVisibleOnScreen()) return false;
  MenuItem* item = itemAt(touch.location);
  if (!item) return false;
  pressed_ = item;
  item->selected();
  return true;
}

// Sliding off unselects the item and sliding back selects it again. Another item under the finger
// never takes over the press.
void Menu::moved(const Touch& touch) {
  if (!pressed_) return;
  const bool over = itemAt(touch.location) == pressed_.get();
  if (over && !pressed_->isSelected()) pressed_->selected();
  if (!over && pressed_->isSelected()) pressed_->unselected();
}

void Menu::ended(const Touch& touch) {
  const RefPtr<MenuItem> item = pressed_;
  // Cleared before the call-back, which may remove or disable this menu; the local reference keeps
  // the item alive. If the menu was disabled during the press, pressed_ is already empty and the
  // release does nothing.
  pressed_ = {};
  if (!item) return;
  const bool over = itemAt(touch.location) == item.get();
  item->unselected();
  // Comes last, with the item already unselected, because the call-back may change the whole
  // scene.
  if (over && enabled_) item->activate();
}

void Menu::cancelled(const Touch&) {
  if (pressed_) pressed_->unselected();
  pressed_ = {};
}

}  // namespace engine
