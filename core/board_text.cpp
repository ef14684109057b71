/*
 * Reads board texts into block lists, writes them back, and reports the first rule a text is found
 * to break. boardEntries cuts a text into entries and fields, and blockOfEntry makes each a block
 * whose id is its 1-based entry number, so later checks can report b.id as the entry.
 * checkPlayable, checkBoardText and checkLevelRules share readChecked, which judges the entries
 * one by one and then the list as a whole. Level rules are looked at only after that finds no
 * fault, which is said by nullopt.
 */
#include "core/board_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "core/position.h"

// Entry 3, field 2 with the message "row 7 is outside 0-5" reads "entry 3, field 2 (row): row 7 is
// outside 0-5"; a fault of the whole text is the bare message.
std::string BoardTextError::describe() const {
  static const char* const kNames[] = {"", "column", "row", "direction", "kind", "length"};
  std::string where;
  if (entry > 0) where = "entry " + std::to_string(entry);
  if (entry > 0 && field > 0) {
    where += ", field " + std::to_string(field);
    if (field <= kFieldLength) where += std::string(" (") + kNames[field] + ")";
  }
  return where.empty() ? message : where + ": " + message;
}

// The pieces come one at a time, as split cuts them, so that the walk can stop
// early. Room for a whole board and for every entry's fields is made at once:
// start-up reads 24,384 boards, and the growth steps were most of their allocations.
std::vector<BoardEntry> boardEntries(const std::string& text) {
  std::vector<BoardEntry> entries;
  // The one entry past the limit is kept so that checkBlocks can see that there are too many.
  entries.reserve(size_t(kMaxBlocks) + 1);
  // The bound is <= so that a space at the end, or an empty text, still yields an empty entry for
  // checkEntry to report.
  for (size_t start = 0; start <= text.size() && entries.size() <= size_t(kMaxBlocks);) {
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view whole(text.data() + start, end - start);
    start = end + 1;
    if (whole == "\n" || whole == " ") continue;
    // A sixth field is already one too many: what follows it is never read.
    size_t cut = whole.find(',');
    // Moves from the first comma to the sixth, if there is one: "1,2,1,0,2,9,9" is cut to
    // "1,2,1,0,2,9", six fields, enough for checkFields to refuse it.
    for (int n = 1; n <= kFieldLength && cut != std::string_view::npos; ++n) cut = whole.find(',', cut + 1);
    const std::string piece(whole.substr(0, cut));
    BoardEntry fields;
    fields.reserve(kFieldLength + 1);
    split(fields, piece, ',');
    entries.push_back(std::move(fields));
  }
  return entries;
}

int atoiNumber(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);  // saturates on overflow
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

Block blockOfEntry(const BoardEntry& fields, int id) {
  auto field = [&](int n) { return n <= int(fields.size()) ? atoiNumber(fields[n - 1].c_str()) : 0; };
  Block b;
  b.id = id;
  // The text gives the column before the row: "3,2,1,0,2" is a horizontal block at column 3, row
  // 2, 2 long. A direction other than 1 reads as vertical.
  b.col = field(kFieldCol);
  b.row = field(kFieldRow);
  b.horizontal = field(kFieldDirection) == 1;
  b.kind = field(kFieldKind) == 1 ? kKindCart : kKindBlock;
  b.length = field(kFieldLength);
  return b;
}

BlockList blocksOfBoardText(const std::string& text) {
  BlockList blocks;
  int id = 0;
  // Ids start at 1, which leaves 0 free to mean no block in LiveBoard::blockAt.
  for (const BoardEntry& fields : boardEntries(text)) blocks.push_back(blockOfEntry(fields, ++id));
  return blocks;
}

static BoardTextError fault(int entry, int field, std::string message) {
  return BoardTextError{entry, field, std::move(message)};
}

static std::string cellName(int row, int col) {
  return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

static std::optional<BoardTextError> checkShape(const Block& b, int entry) {
  if (b.id < 0 || b.id > 255) return fault(entry, kFieldNone, "id " + std::to_string(b.id) + " does not fit in 8 bits");
  if (b.kind != kKindBlock && b.kind != kKindCart)
    return fault(entry, kFieldKind, "kind " + std::to_string(b.kind) + " is neither a block nor the cart");
  if (b.col < 0 || b.col >= kBoardSize) return fault(entry, kFieldCol, "column " + std::to_string(b.col) + " is outside 0-5");
  if (b.row < 0 || b.row >= kBoardSize) return fault(entry, kFieldRow, "row " + std::to_string(b.row) + " is outside 0-5");
  if (b.length < 1) return fault(entry, kFieldLength, "length " + std::to_string(b.length) + " is less than 1");
  // Column and row are known to be 0-5 here, so the room left is 1 to 6. A horizontal block at
  // column 4 has room for 2, and length 3 is refused.
  if (b.length > kBoardSize - (b.horizontal ? b.col : b.row))  // not start + length: a huge length would overflow
    return fault(entry, kFieldLength,
                 "runs off the board: " + std::string(b.horizontal ? "column " : "row ") +
                     std::to_string(b.horizontal ? b.col : b.row) + " + length " +
                     std::to_string(b.length) + " > 6");
  return std::nullopt;
}

std::optional<BoardTextError> checkBlocks(const BlockList& blocks) {
  if (blocks.size() > size_t(kMaxBlocks))
    return fault(kMaxBlocks + 1, kFieldNone, "more than 18 blocks; a board holds at most 18");
  int owner[kBoardSize * kBoardSize] = {};  // 1-based entry covering each cell, 0 when empty
  int entry = 0;
  for (auto b = blocks.begin(); b != blocks.end(); ++b) {
    ++entry;
    // Must come before the cells are marked: a block that passes keeps row and col within 0-5 for
    // every k, and so the index within owner.
    if (auto error = checkShape(*b, entry)) return error;
    int other = 0;
    for (auto a = blocks.begin(); a != b; ++a) {
      ++other;
      if (a->id == b->id) return fault(entry, kFieldNone, "id " + std::to_string(b->id) + " repeats entry " + std::to_string(other));
    }
    for (int k = 0; k < b->length; ++k) {
      const int row = b->horizontal ? b->row : b->row + k;
      const int col = b->horizontal ? b->col + k : b->col;
      int& cell = owner[row * kBoardSize + col];
      if (cell) return fault(entry, kFieldNone, "overlaps entry " + std::to_string(cell) + " at " + cellName(row, col));
      cell = entry;
    }
  }
  return std::nullopt;
}

std::string quotedExcerpt(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  // The byte at cut is the first one dropped; while it is a continuation byte (10xxxxxx) the cut
  // steps back. A three-byte character starting at byte 199 is thus left out whole and 199 bytes
  // stay.
  size_t cut = std::min(text.size(), kExcerptBytes);
  while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
  std::string out = "\"";
  // Unsigned, so that bytes of 0x80 and up do not compare as below 0x20 and UTF-8 characters pass
  // through unescaped.
  for (unsigned char c : text.substr(0, cut)) {
    if (c == '\n') out += "\\n";
    else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    else out += char(c);
  }
  if (text.size() > kExcerptBytes) return out + "...\" (" + std::to_string(text.size()) + " bytes)";
  return out + "\"";
}

// Strict here, unlike the game's atoi: the whole field must be one decimal integer.
static bool parseInteger(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign and fails on overflow; comparing stop with end
  // refuses trailing characters such as the x of "3x". A column of "-1" passes here and is refused
  // by checkShape.
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

static std::optional<BoardTextError> checkEntry(const BoardEntry& fields, int entry) {
  if (fields.size() == 1 && fields[0].empty())
    return fault(entry, kFieldNone, "empty entry (a doubled space, or a space at either end)");
  // The field reported is the first missing one: "3,2,1" gives field 4. An empty field counts as
  // present, so the lenient reading takes "3,2,1,0," as length 0 and leaves it to checkShape.
  if (fields.size() < 5)
    return fault(entry, int(fields.size()) + 1, "missing; an entry has five comma-separated fields");
  return std::nullopt;
}

static std::optional<BoardTextError> checkFields(const BoardEntry& fields, int entry) {
  if (auto error = checkEntry(fields, entry)) return error;
  if (fields.size() > 5) return fault(entry, 6, "extra field; an entry has exactly five fields");
  int values[5];
  for (int f = 0; f < 5; ++f) {
    if (!parseInteger(fields[f], values[f]))
      return fault(entry, f + 1, quotedExcerpt(fields[f]) + " is not a decimal integer");
  }
  // Has to be tested on the raw numbers: blockOfEntry would turn a direction of 2 into a vertical
  // block, and a kind of 2 into an ordinary one, which checkShape cannot tell from intended
  // values.
  if (values[kFieldDirection - 1] != 0 && values[kFieldDirection - 1] != 1)
    return fault(entry, kFieldDirection, "must be 1 (horizontal) or 0 (vertical)");
  if (values[kFieldKind - 1] != 0 && values[kFieldKind - 1] != 1)
    return fault(entry, kFieldKind, "must be 1 (the cart) or 0 (a block)");
  return std::nullopt;
}

static const BoardTextError kNoCart{0, kFieldNone, "no cart (an entry whose kind field is 1)"};

// Exactly one cart.
static std::optional<BoardTextError> checkCart(const BlockList& blocks) {
  // Id of the first cart; 0 can stand for none because readChecked numbers blocks from 1.
  int cart = 0;
  for (const Block& b : blocks) {
    if (b.kind != kKindCart) continue;
    if (cart) return fault(b.id, kFieldKind, "a second cart; entry " + std::to_string(cart) + " is the cart");
    cart = b.id;
  }
  if (!cart) return kNoCart;
  return std::nullopt;
}

// The game's reading (`strict` false) asks of each entry five fields and of the
// blocks a cart; the strict one exactly five decimal fields and one cart. Each
// entry is split once, checked and read into `blocks` in the same pass.
static std::optional<BoardTextError> readChecked(const std::string& text, bool strict, BlockList& blocks) {
  const std::vector<BoardEntry> entries = boardEntries(text);
  // Reached when every piece was a skipped line feed, as in "\n"; an empty text has one empty
  // entry and fails in checkEntry.
  if (entries.empty()) return fault(0, kFieldNone, "no block entries");
  int id = 0;
  for (const BoardEntry& fields : entries) {
    ++id;
    // The check comes before blockOfEntry, which would quietly read a missing field as 0.
    if (auto error = strict ? checkFields(fields, id) : checkEntry(fields, id)) return error;
    blocks.push_back(blockOfEntry(fields, id));
  }
  if (auto error = checkBlocks(blocks)) return error;
  if (strict) return checkCart(blocks);
  if (std::none_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.kind == kKindCart; })) return kNoCart;
  return std::nullopt;
}

static std::optional<BoardTextError> checkLevelBlock(const Block& b) {
  if (b.kind == kKindCart) {
    if (!b.horizontal) return fault(b.id, kFieldDirection, "the cart must be horizontal");
    if (b.length != 2) return fault(b.id, kFieldLength, "the cart must be 2 long");
    if (b.row != kExitRow) return fault(b.id, kFieldRow, "the cart must be on row 2, the exit row");
  } else if (b.length != 2 && b.length != 3) {
    return fault(b.id, kFieldLength, "a block must be 2 or 3 long");
  }
  return std::nullopt;
}

std::optional<BoardTextError> checkLevelBlocks(const BlockList& blocks) {
  for (const Block& b : blocks) {
    if (auto error = checkLevelBlock(b)) return error;
  }
  return std::nullopt;
}

// The shapes of checkLevelBlocks, and a position that is not won yet.
static std::optional<BoardTextError> checkLevelStart(const BlockList& blocks) {
  if (auto error = checkLevelBlocks(blocks)) return error;
  Layout layout;
  // isGoal takes layout by reference, so it sees what layoutOf has filled in. With a cart at
  // column 3 only column 5 of row 2 must be empty to count as won, while LiveBoard::isWon waits
  // for the cart to reach the edge.
  if (isGoal(layout, layoutOf(blocks, layout))) return fault(0, kFieldNone, "already won: the cart's path to the exit is clear");
  return std::nullopt;
}

std::optional<BoardTextError> checkPlayable(const std::string& text) {
  BlockList blocks;
  if (auto error = readChecked(text, false, blocks)) return error;
  return checkLevelBlocks(blocks);
}

std::optional<BoardTextError> checkBoardText(const std::string& text) {
  BlockList blocks;
  return readChecked(text, true, blocks);
}

std::optional<BoardTextError> checkLevelRules(const std::string& text) {
  BlockList blocks;
  if (auto error = readChecked(text, true, blocks)) return error;
  // boardEntries skips a piece that is just a line feed, so readChecked lets it pass; a line feed
  // inside a field has already failed as not a decimal integer.
  if (text.find('\n') != std::string::npos)
    return fault(0, kFieldNone, "holds a line feed; entries are separated by single spaces only");
  return checkLevelStart(blocks);
}

std::string formatBoardText(const BlockList& blocks) {
  std::string text;
  for (const Block& b : blocks) {
    if (!text.empty()) text += ' ';
    // A horizontal cart at column 3, row 2 is written "3,2,1,1,2". Reading the text back numbers
    // the blocks from 1 in list order, whatever ids they had.
    text += std::to_string(b.col) + ',' + std::to_string(b.row) + ',' + (b.horizontal ? '1' : '0') + ',' +
            (b.kind == kKindCart ? '1' : '0') + ',' + std::to_string(b.length);
  }
  return text;
}
