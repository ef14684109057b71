#include "tools/levels/verify.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "core/board_text.h"
#include "core/reachable.h"
#include "tools/levels/catalogue.h"
#include "tools/levels/every_block.h"
#include "tools/levels/parallel.h"

namespace {

constexpr const char* kMembers[] = {"board", "puzzle", "minmove", "pack"};
// Far above any level worth playing; keeps a hostile file from eating memory.
constexpr size_t kMaxClusterSize = 8000000;

struct Fault {
  int index;  // -1 for the file as a whole
  std::string what;
};

struct Entry {
  std::string board;
  int minmove = -1;      // as stated; -1 when it is not a number
  bool boardOk = false;  // passed the level rules, so it may be searched
  int fewest = -1;       // recomputed; -1 when nothing reachable is won
  bool tooBig = false;   // the search passed kMaxClusterSize positions and stopped
  bool everyBlock = false;
  std::string positionKey;  // canonical layout shapes, then the start position
  int reachableFrom = -1;   // an earlier level of the same cluster
};

// Shapes and lines of the blocks: sliding never changes them, so only levels
// with equal shapes can reach one another.
std::string shapesOf(const std::string& positionKey) { return positionKey.substr(0, positionKey.size() - sizeof(Position)); }

Position startOf(const std::string& positionKey) {
  Position p = 0;
  for (size_t b = 0; b < sizeof p; ++b) p |= Position(uint8_t(positionKey[positionKey.size() - sizeof p + b])) << (8 * b);
  return p;
}

// A plain decimal: digits only, no sign, no leading zero.
std::optional<int> decimal(const std::string& s) {
  if (s.empty() || s.size() > 6 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  return v;
}

std::string quoted(const std::string& s) { return '"' + s + '"'; }

// The four members of one level object, each a string; faults for anything else.
void readEntry(const rapidjson::Value& v, int index, Entry& e, std::vector<Fault>& faults) {
  if (!v.IsObject()) {
    faults.push_back({index, "is not a JSON object"});
    return;
  }
  std::string values[4];
  bool present[4] = {};
  for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
    const std::string name(m->name.GetString(), m->name.GetStringLength());
    const auto known = std::find(std::begin(kMembers), std::end(kMembers), name);
    if (known == std::end(kMembers)) {
      faults.push_back({index, "has an unexpected member " + quoted(name)});
      continue;
    }
    const auto k = known - std::begin(kMembers);
    if (present[k]) faults.push_back({index, "has the member " + quoted(name) + " twice"});
    present[k] = true;
    if (!m->value.IsString()) {
      faults.push_back({index, "member " + quoted(name) + " is not a string"});
      continue;
    }
    values[k] = std::string(m->value.GetString(), m->value.GetStringLength());
  }
  for (int k = 0; k < 4; ++k) {
    if (!present[k]) faults.push_back({index, std::string("lacks the member ") + quoted(kMembers[k])});
  }
  const int pack = packNumberOf(index);
  const std::string puzzle = std::to_string(index - kPackBoundary[pack - 1] + 1);
  if (present[1] && values[1] != puzzle) faults.push_back({index, "puzzle is " + quoted(values[1]) + ", expected " + quoted(puzzle)});
  if (present[3] && values[3] != std::to_string(pack)) {
    faults.push_back({index, "pack is " + quoted(values[3]) + ", expected " + quoted(std::to_string(pack))});
  }
  if (present[2]) {
    if (auto m = decimal(values[2])) e.minmove = *m;
    else faults.push_back({index, "minmove " + quoted(values[2]) + " is not a plain decimal number"});
  }
  if (!present[0]) return;
  e.board = values[0];
  if (auto error = checkLevelRules(e.board)) {
    faults.push_back({index, "board " + quoted(e.board) + ": " + error->describe()});
    return;
  }
  e.boardOk = true;
}

// The exhaustive part, one level per call: the fewest moves and block use.
void searchEntry(Entry& e, bool everyBlock, Cluster& c) {
  const BlockList blocks = canonicalOrder(blocksOfBoardText(e.board));
  Layout layout;
  const Position start = layoutOf(blocks, layout);
  e.positionKey = positionKey(layout, start);
  const int moves = movesToGoal(layout, start, c, kMaxClusterSize);
  if (c.positions.size() > kMaxClusterSize) {
    e.tooBig = true;
    return;
  }
  if (moves >= 0) e.fewest = moves + 1;  // + the cart's drive out
  if (everyBlock && e.fewest > 0) e.everyBlock = everyBlockMatters(blocks, c);
}

// Levels sharing their block shapes: each cluster is searched whole once and
// the later levels found in it are marked.
void findReachable(std::vector<Entry>& entries, int jobs) {
  std::unordered_map<std::string, std::vector<int>> byShapes;
  for (int i = 0; i < int(entries.size()); ++i) {
    if (entries[i].boardOk && !entries[i].tooBig) byShapes[shapesOf(entries[i].positionKey)].push_back(i);
  }
  std::vector<const std::vector<int>*> groups;
  for (const auto& [shapes, levels] : byShapes) {
    if (levels.size() > 1) groups.push_back(&levels);
  }
  std::vector<Cluster> clusters(resolveJobs(jobs));
  (void)parallelFor(int(groups.size()), jobs, [&](int g, int thread) {
    const std::vector<int>& levels = *groups[g];
    Cluster& c = clusters[thread];
    Layout layout;
    const BlockList blocks = canonicalOrder(blocksOfBoardText(entries[levels[0]].board));
    layoutOf(blocks, layout);
    std::vector<Position> members;
    for (size_t a = 0; a < levels.size(); ++a) {
      if (entries[levels[a]].reachableFrom >= 0) continue;
      if (!exploreCluster(layout, startOf(entries[levels[a]].positionKey), c, kMaxClusterSize)) {
        entries[levels[a]].tooBig = true;
        continue;
      }
      members.assign(c.positions.begin(), c.positions.end());
      std::sort(members.begin(), members.end());
      for (size_t b = a + 1; b < levels.size(); ++b) {
        Entry& later = entries[levels[b]];
        if (later.reachableFrom < 0 && std::binary_search(members.begin(), members.end(), startOf(later.positionKey))) {
          later.reachableFrom = levels[a];
        }
      }
    }
  });
}

void checkAcross(const std::vector<Entry>& entries, std::vector<Fault>& faults) {
  std::unordered_map<std::string, int> positions;
  for (int i = 0; i < int(entries.size()); ++i) {
    const Entry& e = entries[i];
    if (i > 0 && packNumberOf(i) == packNumberOf(i - 1) && e.minmove >= 0 && entries[i - 1].minmove > e.minmove) {
      faults.push_back({i, "minmove " + std::to_string(e.minmove) + " is below the previous level's " +
                               std::to_string(entries[i - 1].minmove)});
    }
    if (!e.boardOk) continue;
    if (e.tooBig) {
      faults.push_back({i, "reaches more than " + std::to_string(kMaxClusterSize) + " positions before a win; not searched"});
      continue;
    }
    if (e.fewest < 0) faults.push_back({i, "cannot be solved: no reachable position clears the cart's path"});
    else if (e.minmove >= 0 && e.minmove != e.fewest) {
      faults.push_back({i, "minmove is " + std::to_string(e.minmove) + " but the fewest moves are " +
                               std::to_string(e.fewest)});
    }
    const auto samePosition = positions.emplace(e.positionKey, i);
    if (!samePosition.second) {
      faults.push_back({i, "is the same position as level " + std::to_string(samePosition.first->second)});
    } else if (e.reachableFrom >= 0) {
      faults.push_back({i, "can be reached by sliding blocks from level " + std::to_string(e.reachableFrom)});
    }
  }
  if (!entries.empty() && entries[0].board != kTutorialBoard) {
    faults.push_back({0, "is not the tutorial board " + quoted(kTutorialBoard)});
  }
}

void writeSummary(const std::vector<Entry>& entries, bool everyBlock, std::ostream& out) {
  for (int p = 0; p < kPackCount; ++p) {
    std::vector<int> values;
    int needAll = 0;
    for (int i = kPackBoundary[p]; i < std::min(kPackBoundary[p + 1], int(entries.size())); ++i) {
      if (entries[i].minmove >= 0) values.push_back(entries[i].minmove);
      needAll += entries[i].everyBlock;
    }
    out << "pack " << p + 1 << ": " << values.size() << " levels";
    if (values.empty()) {
      out << '\n';
      continue;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    out << ", minmove min " << values.front() << ", median " << median << ", max " << values.back() << '\n';
    if (everyBlock) {
      char share[32];
      std::snprintf(share, sizeof share, "%.1f%%", 100.0 * needAll / double(n));
      out << "  every block matters in " << needAll << " (" << share << ")\n";
    }
    size_t most = 0;
    for (size_t i = 0, j; i < n; i = j) {
      for (j = i; j < n && values[j] == values[i]; ++j) {}
      most = std::max(most, j - i);
    }
    for (size_t i = 0, j; i < n; i = j) {
      for (j = i; j < n && values[j] == values[i]; ++j) {}
      char row[32];
      std::snprintf(row, sizeof row, "  %3d %6zu ", values[i], j - i);
      out << row << std::string((j - i) * 50 / most + 1, '#') << '\n';
    }
  }
}

}  // namespace

int verifyCatalogue(const std::string& text, const VerifyOptions& options, std::ostream& out) {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (doc.HasParseError()) {
    const size_t at = doc.GetErrorOffset();
    const auto line = 1 + std::count(text.begin(), text.begin() + std::min(at, text.size()), '\n');
    out << "not a valid JSON file: " << rapidjson::GetParseError_En(doc.GetParseError()) << " (line " << line
        << ", byte " << at << ")\n";
    return 1;
  }
  if (!doc.IsArray()) {
    out << "not a catalogue: the top level must be an array of level objects\n";
    return 1;
  }

  std::vector<Fault> faults;
  const int count = int(doc.Size());
  if (count != kLevelCount) {
    faults.push_back({-1, "holds " + std::to_string(count) + " levels, expected " + std::to_string(kLevelCount)});
  }
  std::vector<Entry> entries(count);
  for (int i = 0; i < count; ++i) readEntry(doc[i], i, entries[i], faults);

  std::vector<Cluster> clusters(resolveJobs(options.jobs));
  (void)parallelFor(count, options.jobs, [&](int i, int thread) {
    if (entries[i].boardOk) searchEntry(entries[i], options.everyBlock, clusters[thread]);
  });
  findReachable(entries, options.jobs);
  checkAcross(entries, faults);

  std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.index < b.index; });
  for (size_t f = 0; f < faults.size() && int(f) < options.maxFaultLines; ++f) {
    if (faults[f].index < 0) out << "catalogue " << faults[f].what << '\n';
    else out << "level " << faults[f].index << ' ' << faults[f].what << '\n';
  }
  if (int(faults.size()) > options.maxFaultLines) {
    out << "... and " << faults.size() - options.maxFaultLines << " more faults\n";
  }
  writeSummary(entries, options.everyBlock, out);
  if (faults.empty()) out << "OK: " << count << " levels verified\n";
  else out << faults.size() << " faults\n";
  return int(faults.size());
}
