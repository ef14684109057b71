// Image menus: a Menu node holding MenuItems, each a button made of image
// nodes (any Node: a sprite, a colour layer, ...).
//
// Activation. A touch that begins on an enabled, visible item of an enabled,
// visible, running menu is claimed and swallowed by the menu. While the
// finger stays on that item it shows its selected image; releasing on it
// calls its call-back once with the item as sender; releasing elsewhere or a
// cancel calls nothing. Items are tested in reverse drawing order (the one
// on top first), against their bounding boxes, edges included.
//
//   auto* item = MenuItemSprite::create(normal, pressed, nullptr,
//                                       [this](Node* sender) { onButton(sender->getTag()); });
//   auto* menu = Menu::create();
//   menu->addChild(item, 0, 3);
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace engine {

using MenuCallback = std::function<void(Node* sender)>;

// A button. Anchor (0.5, 0.5); its content size is its normal image's size.
class MenuItem : public Node {
 public:
  using Node::init;
  bool init(MenuCallback callback);
  // Calls the call-back (if any) with this item as sender.
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  const char* typeName() const override { return "MenuItem"; }

 private:
  MenuCallback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

// A button from a normal, a selected and a disabled image. The images are
// children at z-order 0, anchored at their lower-left corner and placed at
// their own position from the item's lower-left origin, so an offset shows
// (a pressed image at y = -4 sinks by 4 points). Exactly one image shows:
// disabled (when disabled and given), else selected (when pressed and
// given), else normal.
class MenuItemSprite : public MenuItem {
 public:
  // `normal` is required; the others may be null.
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                MenuCallback callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
  bool init(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

  // Replaces only that image (the old one is removed with clean-up).
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normalImage_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabledImage_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "MenuItemSprite"; }

 private:
  void replace(Node*& slot, Node* image);
  void showImage();

  Node* normalImage_ = nullptr;  // children, kept by the tree
  Node* selectedImage_ = nullptr;
  Node* disabledImage_ = nullptr;
};

// Holds menu items and handles their touches. It covers the window and is
// placed by its lower-left corner, at (0, 0) when made; items are positioned
// in its space.
class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  bool init() override;
  bool init(const std::vector<MenuItem*>& items);

  // A disabled menu ignores touches (a press in progress is dropped).
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // One row centred on the menu's origin, left to right in child order,
  // `padding` points between neighbouring items' scaled widths.
  void alignItemsHorizontallyWithPadding(float padding);

  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "Menu"; }

  // The item (enabled and visible) under a world point, or null.
  MenuItem* itemAt(Vec2 world) const;

 private:
  bool began(const Touch& touch);
  void moved(const Touch& touch);
  void ended(const Touch& touch);
  void cancelled(const Touch& touch);

  RefPtr<TouchListener> listener_;
  RefPtr<MenuItem> pressed_;  // the item the current touch began on
  bool enabled_ = true;
};

}  // namespace engine
