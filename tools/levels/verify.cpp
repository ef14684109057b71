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
#include "tools/levels/pack_rules.h"
#include "tools/levels/parallel.h"

namespace {

constexpr const char* kMembers[] = {"board", "puzzle", "minmove", "pack"};

using Fault = CatalogueFault;

struct Entry {
  std::string board;
  int minmove = -1;      // as stated; -1 when it is not a number
  bool boardOk = false;  // passed the level rules, so it may be searched
  // What the search found.
  bool tooBig = false;   // the cluster passed the size limit and was not searched whole
  int fewest = -1;       // moves the level needs, the cart's drive out counted; -1 when it cannot be won
  int hardness = -1;     // the most moves any position of its cluster needs
  size_t size = 0;       // positions of its cluster
  bool everyBlock = false;
  std::string positionKey;  // the level's own position, canonical
  std::string clusterKey;   // its cluster's least position
};

// A plain decimal: digits only, no sign, no leading zero.
std::optional<int> decimal(const std::string& s) {
  // Six digits at most keep the value below a million, so the int cannot overflow. `0` passes,
  // `07` does not.
  if (s.empty() || s.size() > 6 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  return v;
}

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
      faults.push_back({index, "has an unexpected member " + quotedExcerpt(name)});
      continue;
    }
    const auto k = known - std::begin(kMembers);
    if (present[k]) faults.push_back({index, "has the member " + quotedExcerpt(name) + " twice"});
    present[k] = true;
    if (!m->value.IsString()) {
      faults.push_back({index, "member " + quotedExcerpt(name) + " is not a string"});
      continue;
    }
    values[k] = std::string(m->value.GetString(), m->value.GetStringLength());
  }
  for (int k = 0; k < 4; ++k) {
    if (!present[k]) faults.push_back({index, std::string("lacks the member ") + quotedExcerpt(kMembers[k])});
  }
  const int pack = packNumberOf(index);
  const std::string puzzle = std::to_string(index - kPackBoundary[pack - 1] + 1);
  if (present[1] && values[1] != puzzle) faults.push_back({index, "puzzle is " + quotedExcerpt(values[1]) + ", expected " + quotedExcerpt(puzzle)});
  if (present[3] && values[3] != std::to_string(pack)) {
    faults.push_back({index, "pack is " + quotedExcerpt(values[3]) + ", expected " + quotedExcerpt(std::to_string(pack))});
  }
  if (present[2]) {
    if (auto m = decimal(values[2])) e.minmove = *m;
    else faults.push_back({index, "minmove " + quotedExcerpt(values[2]) + " is not a plain decimal number"});
  }
  if (!present[0]) return;
  e.board = values[0];
  if (auto error = checkLevelRules(e.board)) {
    faults.push_back({index, "board " + quotedExcerpt(e.board) + ": " + error->describe()});
    return;
  }
  e.boardOk = true;
}

// A thread's searches: the level's cluster, and the boards without one block.
struct SearchMemory {
  Cluster cluster, scratch;
};

// The exhaustive part, one level per call: its whole cluster from it, which
// gives its fewest moves, the cluster's hardness and name, and block use.
void searchEntry(Entry& e, size_t maxClusterSize, Cluster& c, Cluster& scratch) {
  Layout layout;
  const Position start = layoutOf(canonicalOrder(blocksOfBoardText(e.board)), layout);
  e.positionKey = positionKey(layout, start);
  if (!exploreCluster(layout, start, c, maxClusterSize)) {
    e.tooBig = true;
    return;
  }
  e.size = c.positions.size();
  e.clusterKey = positionKey(layout, c.smallest);
  if (c.toGoal[0] == kNoGoal) return;
  e.fewest = c.toGoal[0] + 1;  // + the cart's drive out
  e.hardness = c.depth + 1;
  e.everyBlock = everyBlockMatters(layout, c, scratch);
}

void checkLevels(const std::vector<Entry>& entries, size_t maxClusterSize, std::vector<Fault>& faults) {
  std::unordered_map<std::string, int> positions, clusters;
  for (int i = 0; i < int(entries.size()); ++i) {
    const Entry& e = entries[i];
    if (!e.boardOk) continue;
    if (e.tooBig) {
      faults.push_back({i, "reaches more than " + std::to_string(maxClusterSize) + " positions; not searched"});
      continue;
    }
    if (e.fewest < 0) {
      faults.push_back({i, "cannot be solved: no reachable position clears the cart's path"});
      continue;
    }
    if (e.minmove >= 0 && e.minmove != e.fewest) {
      faults.push_back({i, "minmove is " + std::to_string(e.minmove) + " but the fewest moves are " + std::to_string(e.fewest)});
    }
    if (e.fewest != e.hardness) {
      faults.push_back({i, "is not a hardest position of its cluster: it needs " + std::to_string(e.fewest) +
                               " moves, another position " + std::to_string(e.hardness)});
    }
    const auto samePosition = positions.emplace(e.positionKey, i);
    const auto sameCluster = clusters.emplace(e.clusterKey, i);
    if (!samePosition.second) {
      faults.push_back({i, "is the same position as level " + std::to_string(samePosition.first->second)});
    } else if (!sameCluster.second) {
      faults.push_back({i, "can be reached by sliding blocks from level " + std::to_string(sameCluster.first->second)});
    }
  }
  if (!entries.empty() && entries[0].board != kTutorialBoard) {
    faults.push_back({0, "is not the tutorial board " + quotedExcerpt(kTutorialBoard)});
  }
}

void writeSummary(const std::vector<Entry>& entries, std::ostream& out) {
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
    char share[32];
    std::snprintf(share, sizeof share, "%.1f%%", 100.0 * needAll / double(n));
    out << ", minmove min " << values.front() << ", median " << median << ", max " << values.back()
        << "; every block matters in " << needAll << " (" << share << ")\n";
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
  // Iterative, so that a deeply nested file is refused instead of overflowing the stack.
  doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (doc.HasParseError()) {
    const size_t at = doc.GetErrorOffset();
    const auto line = 1 + std::count(text.begin(), text.begin() + long(std::min(at, text.size())), '\n');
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
  const std::string countFault = "holds " + std::to_string(count) + " levels, expected " + std::to_string(kLevelCount);
  // A short catalogue is still proven level by level; levels past the last
  // can never be the game's, and searching them is all a huge file would cost.
  if (count > kLevelCount) {
    out << "catalogue " << countFault << "; nothing further checked\n1 faults\n";
    return 1;
  }
  if (count != kLevelCount) faults.push_back({-1, countFault});
  std::vector<Entry> entries(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) readEntry(doc[rapidjson::SizeType(i)], i, entries[size_t(i)], faults);

  const int jobs = resolveJobs(options.jobs);
  // The hardest levels first, so that no thread is left with a long one at the end.
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[size_t(i)] = count - 1 - i;
  const std::string error = parallelForEach<SearchMemory>(count, jobs, [&](int k, SearchMemory& memory) {
    Entry& e = entries[size_t(order[size_t(k)])];
    if (e.boardOk) searchEntry(e, options.maxClusterSize, memory.cluster, memory.scratch);
  });
  if (!error.empty()) {
    out << "cannot verify: " << error << '\n';
    return 1;
  }
  checkLevels(entries, options.maxClusterSize, faults);
  std::vector<LevelFacts> facts;
  for (const Entry& e : entries) facts.push_back(LevelFacts{e.minmove, e.size, e.everyBlock});
  for (CatalogueFault& f : packFaults(facts)) faults.push_back(std::move(f));

  std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.index < b.index; });
  for (size_t f = 0; f < faults.size() && int(f) < options.maxFaultLines; ++f) {
    if (faults[f].index < 0) out << "catalogue " << faults[f].what << '\n';
    else out << "level " << faults[f].index << ' ' << faults[f].what << '\n';
  }
  if (int(faults.size()) > options.maxFaultLines) {
    out << "... and " << faults.size() - size_t(options.maxFaultLines) << " more faults\n";
  }
  writeSummary(entries, out);
  if (faults.empty()) out << "OK: " << count << " levels verified\n";
  else out << faults.size() << " faults\n";
  return int(faults.size());
}
