/*
 * Turns board entries into coloured rectangles over a tagged background. Each entry is parsed to a
 * Block, checked against the board and drawn by blockNode. init adds the background before the
 * first setBoard, and later calls replace just the blocks, so one preview can serve many levels.
 */
#include "screens/puzzle_preview.h"

#include "core/board_text.h"
#include "engine/scene/layer.h"
#include "text/log.h"
#include "widgets/screen_parts.h"

namespace {

const engine::Color4B kBackground{100, 100, 100, 180};
const engine::Color4B kBlockColor{166, 166, 166, 255};
constexpr float kLeft = 6;  // the board's top-left corner inside the preview
constexpr float kTop = 71;

// A block runs along columns when horizontal, along rows otherwise. The length check matters
// because zero would pass the end test.
bool insideBoard(const Block& b) {
  const int along = b.horizontal ? b.col : b.row;
  const int across = b.horizontal ? b.row : b.col;
  return b.length >= 1 && along >= 0 && across >= 0 && across < kBoardSize && along + b.length <= kBoardSize;
}

// An invisible outer layer of the block's cells, its top-left corner on the
// block's first cell, holding the coloured block inset by one point.
engine::Node* blockNode(const Block& b) {
  // Rows count downwards while y grows upwards. A horizontal block of length 3 at column 2, row 1
  // has its top-left corner at 28, 60 and measures 33 x 11, its coloured part 31 x 9.
  const float n = float(b.length) * PuzzlePreview::kCell;
  const float w = b.horizontal ? n : PuzzlePreview::kCell, h = b.horizontal ? PuzzlePreview::kCell : n;
  auto* outer = engine::LayerColor::create({0, 0, 0, 0}, w, h);
  outer->setIgnoreAnchorPointForPosition(false);
  outer->setAnchorPoint({0, 1});
  outer->setPosition(PuzzlePreview::kCell * float(b.col) + kLeft, kTop - PuzzlePreview::kCell * float(b.row));
  auto* inner = engine::LayerColor::create(b.kind == kKindCart ? opaque(kAccent) : kBlockColor, w - 2, h - 2);
  inner->setPosition(1, 1);
  outer->addChild(inner);
  return outer;
}

}  // namespace

PuzzlePreview* PuzzlePreview::create(const std::vector<std::vector<std::string>>& entries) {
  return engine::create<PuzzlePreview>(entries);
}

bool PuzzlePreview::init(const std::vector<std::vector<std::string>>& entries) {
  if (!Sprite::init()) return false;
  setContentSize({kSide, kSide});
  addChild(engine::LayerColor::create(kBackground, kSide, kSide), 0, kBackgroundTag);
  setBoard(entries);
  return true;
}

void PuzzlePreview::setBoard(const std::vector<std::vector<std::string>>& entries) {
  // Every child but the background is a block node.
  std::vector<engine::Node*> old;
  // Collected first, since removing children would change the list being walked.
  for (engine::Node* child : getChildren())
    if (child->getTag() != kBackgroundTag) old.push_back(child);
  for (engine::Node* child : old) removeChild(child, true);

  // Counts skipped entries too, so the logged number is the entry's place in the list.
  int id = 0;
  for (const BoardEntry& entry : entries) {
    const Block b = blockOfEntry(entry, ++id);
    if (entry.size() != 5 || !insideBoard(b)) {
      logLine("preview", "board entry " + std::to_string(id) + " is not a block inside the board; left out");
      continue;
    }
    addChild(blockNode(b));
  }
}
