/*
 * Moves a keyboard focus through menus and lists and marks it with a ring. A key goes to MenuFocus
 * or ListFocus, which finds the current item or row, lets an arrow pick the next one, and shifts
 * the ring, an ordinary child node found by its tag. Menus remember the focus by item tag and
 * lists by row index, so neither keeps a pointer to a node that may be gone by the next key.
 */
#include "widgets/key_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/render/draw_node.h"
#include "support/look.h"

namespace {

using engine::Key;
using engine::Vec2;

// The ring's strokes: a dark rim under a gold line, so it shows on any background.
constexpr float kRingWidth = 5, kRimWidth = 9;

engine::DrawNode* ring(engine::Size size, float gap) {
  engine::DrawNode* ring = engine::DrawNode::create();
  const Vec2 corners[] = {
      {-gap, -gap}, {size.width + gap, -gap}, {size.width + gap, size.height + gap}, {-gap, size.height + gap}};
  for (auto [width, color] : {std::pair{kRimWidth, opaque(engine::kBlack)}, std::pair{kRingWidth, opaque(kAccent)}})
    for (int i = 0; i < 4; ++i) ring->drawLine(corners[i], corners[(i + 1) % 4], width, color);
  return ring;
}

// World coordinates make the centres of nodes comparable whatever their parents, anchors or
// scales.
Vec2 centre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool usable(const engine::Node* node) {
  auto* item = dynamic_cast<const engine::MenuItem*>(node);
  return item && item->isEnabled() && item->isVisible();
}

std::optional<Vec2> direction(Key key) {
  switch (key) {
    case Key::Left: return Vec2{-1, 0};
    case Key::Right: return Vec2{1, 0};
    case Key::Up: return Vec2{0, 1};
    case Key::Down: return Vec2{0, -1};
    default: return std::nullopt;
  }
}

}  // namespace

void setFocusRing(engine::Node* node, bool shown, float gap) {
  if (!node || hasFocusRing(node) == shown) return;
  // The huge z-order keeps the ring above the node's other children. It is measured once, here,
  // and does not follow a later change of the node's size.
  if (shown) node->addChild(ring(node->getContentSize(), gap), std::numeric_limits<int>::max() / 2, kTagFocusRing);
  else node->removeChildByTag(kTagFocusRing, true);
}

bool hasFocusRing(const engine::Node* node) { return node && node->getChildByTag(kTagFocusRing) != nullptr; }

engine::MenuItem* itemToward(const engine::Menu* menu, const engine::MenuItem* from, Key key) {
  const std::optional<Vec2> way = direction(key);
  if (!menu || !from || !way) return nullptr;
  const Vec2 start = centre(from);
  engine::MenuItem* best = nullptr;
  float bestCost = std::numeric_limits<float>::infinity();
  for (engine::Node* child : menu->getChildren()) {
    if (child == from || !usable(child)) continue;
    const Vec2 d = centre(child) - start;
    // Splits the offset into its part along the arrow and its distance from that line. For Right,
    // an item at (100, 30) has along 100 and aside 30 and costs 160, so one at (150, 0) wins with
    // 150.
    const float along = d.x * way->x + d.y * way->y, aside = std::fabs(d.x * way->y - d.y * way->x);
    if (along <= 0 || aside > along) continue;  // only what lies within 45 degrees of the arrow
    // Out of line counts double, so the button straight ahead wins over a nearer one aside.
    const float cost = along + 2 * aside;
    // Strictly less, so of two equal costs the earlier child wins.
    if (cost < bestCost) bestCost = cost, best = static_cast<engine::MenuItem*>(child);
  }
  return best;
}

engine::MenuItem* MenuFocus::focused(engine::Menu* menu, int startTag) const {
  // The remembered tag comes first, then the caller's starting tag; an item that is disabled or
  // hidden is passed over.
  for (int tag : {tag_, startTag})
    if (engine::Node* item = menu->getChildByTag(tag); usable(item)) return static_cast<engine::MenuItem*>(item);
  for (engine::Node* child : menu->getChildren())
    if (usable(child)) return static_cast<engine::MenuItem*>(child);
  return nullptr;
}

bool MenuFocus::onKey(engine::Menu* menu, Key key, int startTag) {
  if (!menu || !menu->isEnabled() || !menu->isVisible()) return false;
  engine::MenuItem* item = focused(menu, startTag);
  if (!item) return false;
  if (key == Key::Enter) {
    engine::RefPtr<engine::MenuItem> keep(item);  // its call-back may remove the menu
    item->activate();
    return true;
  }
  if (!direction(key)) return false;
  // The first press shows where the focus is; later ones move it.
  engine::MenuItem* next = hasFocusRing(item) ? itemToward(menu, item, key) : nullptr;
  // With nothing that way the focus stays put, and the key still counts as handled.
  if (next) {
    setFocusRing(item, false);
    item = next;
  }
  // Only the tag is kept, so items of one menu need distinct tags to be told apart.
  tag_ = item->getTag();
  setFocusRing(item, true);
  return true;
}

bool ListFocus::onKey(engine::TableView* table, engine::TableViewDelegate* delegate, Key key) {
  if (!table || !table->isVisible() || table->numberOfCells() == 0) return false;
  const int last = table->numberOfCells() - 1;
  if (key == Key::Enter) {
    // The list may have become shorter since the last key.
    row_ = std::clamp(row_, 0, last);
    table->scrollToShowCell(row_);
    if (engine::TableViewCell* cell = table->cellAtIndex(row_); cell && delegate) delegate->tableCellTouched(table, cell);
    return true;
  }
  if (key != Key::Up && key != Key::Down) return false;
  // A row scrolled out of view may have no cell; mark deals with the ring when cells are filled
  // again.
  if (engine::TableViewCell* old = table->cellAtIndex(row_)) setFocusRing(old, false, kRingInside);
  // The first press shows where the focus is; later ones move it.
  if (shown_) row_ += key == Key::Down ? 1 : -1;
  // Stops at the ends: with five rows, Down on row 4 gives 5 and comes back to 4.
  row_ = std::clamp(row_, 0, last);
  shown_ = true;
  table->scrollToShowCell(row_);
  if (engine::TableViewCell* cell = table->cellAtIndex(row_)) setFocusRing(cell, true, kRingInside);
  return true;
}

void ListFocus::mark(engine::TableViewCell* cell, int idx, engine::Size size) const {
  if (!cell) return;
  // A reused cell may still wear the ring of another row, or one drawn for another size.
  setFocusRing(cell, false);
  if (!shown_ || idx != row_) return;
  // The ring is measured from the content size, so the size has to be set first.
  cell->setContentSize(size);
  setFocusRing(cell, true, kRingInside);
}
