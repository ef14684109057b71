// The game's one modal dialog, and the tutorial pointer built by the same class.
//
// A dialog slides up from below the window, dims what lies behind it, swallows
// every touch that misses its buttons, and reports the pressed button to its
// delegate; screens tell their dialogs apart by the dialog's tag. The caller
// adds the dialog to its own layer (as a rule at z-order 10 with the dialog's tag).
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/text_raster.h"
#include "engine/scene/keys.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "widgets/key_focus.h"

class AlertBox;

// The listener of a dialog's buttons; the defaults do nothing.
class AlertBoxDelegate {
 public:
  virtual ~AlertBoxDelegate() = default;
  virtual void onAlertOk(AlertBox* alert) { (void)alert; }      // button tag 0: OK, the pointing hand
  virtual void onAlertCancel(AlertBox* alert) { (void)alert; }  // button tag 1: cancel
  virtual void onAlertClose(AlertBox* alert) { (void)alert; }   // button tag 2: close
};

// Which buttons a dialog shows; any value above 3 shows none.
enum AlertType : int32_t {
  AlertTypeOkCancel = 0,  // cancel then OK, side by side
  AlertTypeOk = 1,
  AlertTypeCancel = 2,
  AlertTypeClose = 3,
};

class AlertBox : public engine::Layer, public AlertBoxDelegate, public engine::KeyHandler {
 public:
  static constexpr int kTagDim = 1000;
  static constexpr int kTagBody = 1001;
  static constexpr int kTagMenu = 1002;
  static constexpr int kButtonOk = 0, kButtonCancel = 1, kButtonClose = 2;
  // Tag of a button's answer caption and of the tutorial caption's panel.
  static constexpr int kTagAnswer = 1003;
  static constexpr int kTagCaptionPanel = 1004;
  static constexpr int kTagNotice = 1005;

  // A null title shows no title line; an empty (or null) message shows no message box.
  static AlertBox* create(const char* title, const char* message, int tag, AlertBoxDelegate* delegate,
                          AlertType type, engine::TextHAlign alignment);
  // A question: cancel then OK, the text left-aligned, each answer captioned.
  static AlertBox* createQuestion(const char* title, const char* message, int tag, AlertBoxDelegate* delegate,
                                  const char* cancelText, const char* okText);
  // A short note with an OK button, over the screen shown now (the running
  // scene's topmost layer); null when no scene runs.
  static AlertBox* showNotice(const char* message);
  // The tutorial pointer: a still hand at `position` over a spotlight, and a
  // caption; tapping the hand reports onAlertOk and removes the pointer at once.
  static AlertBox* CreateFocusCursor(engine::Vec2 position, const char* text, int tag, AlertBoxDelegate* delegate);

  // What every button calls with itself as sender: the click, the delegate by
  // the sender's tag (while the dialog still has its own tag), then the exit.
  void alertFunc(engine::Node* sender);

  // Says over a button what it does ("Stay", "Quit"), so a first-time player
  // cannot take one answer for the other. Does nothing for a button the
  // dialog does not have.
  void captionAnswer(int buttonTag, const char* text);

  engine::Node* GetDLG() const { return getChildByTag(kTagBody); }
  engine::Menu* GetMenu() const;
  AlertType getType() const { return type_; }
  const std::string& getMessage() const { return message_; }

  // Modal: takes every key. Enter presses the focused answer, the main one
  // (OK, else the only button) until the arrows move the focus; Enter on the
  // tutorial pointer taps its hand. Escape reaches a dialog as the back action.
  bool onKey(engine::Key key) override;

  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "AlertBox"; }

 private:
  bool initDialog(const char* title, const char* message, int tag, AlertBoxDelegate* delegate, AlertType type,
                  engine::TextHAlign alignment);
  bool initPointer(engine::Vec2 position, const char* text, int tag, AlertBoxDelegate* delegate);
  engine::MenuItemSprite* button(const char* image, int tag);
  void addButtons(engine::Node* body);

  AlertType type_ = AlertTypeOkCancel;
  AlertBoxDelegate* delegate_ = nullptr;  // not owned
  std::string message_;
  engine::RefPtr<engine::TouchListener> listener_;
  MenuFocus focus_;
};
