/*
 * Writes clusters as a header line and tab-separated records, and reads them back with every field
 * checked. Reading stops at the first fault and reports its line number. The writer checks
 * nothing, so a record outside the reader's limits is only noticed when the file is read.
 */
#include "tools/levels/cluster_file.h"

#include <charconv>
#include <sstream>
#include <string>

#include "core/board_text.h"

namespace {

constexpr const char* kMagic = "pelmora-clusters";
// The enumeration counts slides in a byte; a larger H is a damaged file, and
// the catalogue would size its per-minmove tables by it.
constexpr int kMaxHardness = 255;

template <class Number>
bool parse(const std::string& text, Number& value) {
  // The number must fill the whole text: from_chars stops at the first character it cannot use, so
  // "12x" fails on `stop`, and an empty text or a leading space fails on `error`.
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// "name=value" with a whole number from 0.
bool field(const std::string& word, const std::string& name, int& value) {
  // rfind from position 0 can only match at the start, which makes it a prefix test; substr then
  // skips the name and the "=".
  return word.rfind(name + "=", 0) == 0 && parse(word.substr(name.size() + 1), value) && value >= 0;
}

std::vector<std::string> splitOn(const std::string& line, char delimiter) {
  std::vector<std::string> parts;
  split(parts, line, delimiter);
  return parts;
}

// Fills `r` field by field and returns the first fault, or "" when all four hold. `r` is partly
// filled after a fault, so it must not be used then.
std::string checkRecord(const std::vector<std::string>& parts, ClusterRecord& r) {
  if (parts.size() != 4) return "needs four tab-separated fields: H, size, board, key";
  if (!parse(parts[0], r.hardness) || r.hardness < 1 || r.hardness > kMaxHardness)
    return "H \"" + parts[0] + "\" is not a whole number from 1 to " + std::to_string(kMaxHardness);
  if (!parse(parts[1], r.size) || r.size < 1) return "size \"" + parts[1] + "\" is not a whole number from 1";
  r.hardest = parts[2];
  if (auto error = checkBoardText(r.hardest)) return "board: " + error->describe();
  // Before any search: a board of one-cell blocks is no position of the
  // enumeration, and its search alone took minutes and gigabytes.
  const BlockList blocks = blocksOfBoardText(r.hardest);
  if (auto error = checkLevelBlocks(blocks)) return "board: " + error->describe();
  r.key = parts[3];
  // Each digit is one block's offset, in the order of the board's blocks, so the lengths must
  // agree.
  if (r.key.size() != blocks.size()) return "the key needs one digit a block";
  for (char c : r.key) {
    if (c < '0' || c > '5') return "the key holds offsets 0-5 only";
  }
  return "";
}

}  // namespace

std::string clusterFileText(const ClusterFile& file) {
  std::ostringstream out;
  out << kMagic << " side=" << file.side << " complete-from=" << file.completeFrom << " sample=" << file.sample << '\n';
  for (const ClusterRecord& r : file.clusters) {
    out << r.hardness << '\t' << r.size << '\t' << r.hardest << '\t' << r.key << '\n';
  }
  return out.str();
}

ClusterFileRead readClusterFile(const std::string& text) {
  ClusterFileRead read;
  std::istringstream in(text);
  std::string line;
  // An empty text has no first line; it gives no words and so fails the header check below.
  const auto words = std::getline(in, line) ? splitOn(line, ' ') : std::vector<std::string>{};
  if (words.size() != 4 || words[0] != kMagic || !field(words[1], "side", read.file.side) ||
      !field(words[2], "complete-from", read.file.completeFrom) || !field(words[3], "sample", read.file.sample)) {
    read.error = std::string("line 1: not a cluster file; it starts \"") + kMagic +
                 " side=N complete-from=H sample=N\"";
    return read;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    ClusterRecord r;
    if (std::string fault = checkRecord(splitOn(line, '\t'), r); !fault.empty()) {
      // Records before the fault stay in `read.file`, so callers must look at `error` before using
      // the clusters.
      read.error = "line " + std::to_string(number) + ": " + fault;
      return read;
    }
    read.file.clusters.push_back(std::move(r));
  }
  return read;
}
