// The keyboard's focus on the screens: a ring drawn around the focused node,
// arrow keys that move it between the buttons of a menu or the rows of a
// list, and Enter that presses what it is on. The ring shows only once a key
// has moved the focus, so a player of the mouse or the finger never sees it.
#pragma once

#include "engine/scene/keys.h"
#include "engine/scene/menu.h"
#include "engine/scene/table_view.h"

inline constexpr int kTagFocusRing = 1090;

// Draws the ring around `node`'s content as its child (moving and fading
// with it), `gap` points outside its edges (inside when negative), or takes
// it away; either is harmless when already so.
inline constexpr float kRingGap = 6;
// Inside the node's edges: for what neighbours crowd or a list clips.
inline constexpr float kRingInside = -5;
void setFocusRing(engine::Node* node, bool shown, float gap = kRingGap);
bool hasFocusRing(const engine::Node* node);

// The usable item (enabled and visible) of `menu` nearest to `from` within
// 45 degrees of the arrow's direction, favouring items in line with it; null
// when none lies that way or the key is no arrow.
engine::MenuItem* itemToward(const engine::Menu* menu, const engine::MenuItem* from, engine::Key key);

// A menu's focus, kept by the item's tag.
class MenuFocus {
 public:
  // The focus is on the item with `startTag` (or the first usable one) until
  // an arrow moves it, and goes back there when its item is gone. The first
  // arrow shows the ring where the focus is, later ones move it; Enter
  // presses the focused item. True when the key was one of these and the menu usable.
  bool onKey(engine::Menu* menu, engine::Key key, int startTag);
  int focusedTag() const { return tag_; }

 private:
  engine::MenuItem* focused(engine::Menu* menu, int startTag) const;
  int tag_ = engine::Node::kInvalidTag;
};

// A list's focus: a row index. Up and Down move it one row (kept in the
// list, which scrolls to show it), Enter touches the row through the
// table's delegate as a tap does.
class ListFocus {
 public:
  bool onKey(engine::TableView* table, engine::TableViewDelegate* delegate, engine::Key key);
  // For the data source: the ring on a cell it fills for row `idx`, of
  // `size` (cells are reused, and sized after they are filled).
  void mark(engine::TableViewCell* cell, int idx, engine::Size size) const;
  int row() const { return row_; }
  // Where the focus starts, before the first key (the screen's current row).
  void setRow(int row) { row_ = row; }

 private:
  int row_ = 0;
  bool shown_ = false;
};
