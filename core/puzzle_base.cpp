#include "core/puzzle_base.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <optional>

#include "core/board_text.h"
#include "core/progress_keys.h"
#include "storage/sqlite_db.h"
#include "storage/value_text.h"
#include "support/file_source.h"
#include "support/format.h"

LevelProgress apprentice[kLevelCount];

static const char kCatalogueName[] = "Level/puzzles.json";
static const char* const kMembers[] = {"board", "puzzle", "minmove", "pack"};

// The loops below clamp to the table, so a hand-made LevelData never reads past it.
static int firstInTable(const LevelData& pack) { return std::max(pack.first, 0); }
static int lastInTable(const LevelData& pack) { return std::min(pack.last, kLevelCount - 1); }
static bool completeWithStars(const LevelProgress& level) { return level.complete && level.stars > 0; }

int LevelData::getLastIndex() const {
  for (int i = firstInTable(*this); i <= lastInTable(*this); ++i)
    if (!completeWithStars(apprentice[i])) return i;
  return last;
}

int LevelData::getStarCount() const {
  int stars = 0;
  for (int i = firstInTable(*this); i <= lastInTable(*this); ++i) stars += apprentice[i].stars;
  return stars;
}

int LevelData::getCompletedCount() const {
  int count = 0;
  for (int i = firstInTable(*this); i <= lastInTable(*this); ++i) count += completeWithStars(apprentice[i]);
  return count;
}

static std::string key(const char* pattern, int number) { return int2str(number, pattern); }

std::vector<LevelData> loadProgress(sqliteDB* store) {
  std::vector<std::string> texts(kProgressKeyCount);
  const bool whole = store->forEachValue([&texts](std::string_view name, std::string_view text) {
    const int slot = progressKeySlot(name);
    if (slot >= 0) texts[size_t(slot)].assign(text);
  });
  // A pass that broke off says nothing of the rows it did not reach: read
  // each key on its own instead, with the single read's outcome.
  if (!whole)
    for (int slot = 0; slot < kProgressKeyCount; ++slot)
      texts[size_t(slot)] = store->getStringForKey(progressKeyName(slot).c_str(), "");
  for (int i = 0; i < kLevelCount; ++i) {
    apprentice[i].stars = intFromText(texts[size_t(2 * i)], 0);
    apprentice[i].complete = boolFromText(texts[size_t(2 * i + 1)], false);
  }
  std::vector<LevelData> packs;
  for (int p = 0; p < kPackCount; ++p) {
    LevelData pack;
    pack.first = kPackBoundaries[p];
    pack.last = kPackBoundaries[p + 1] - 1;
    pack.hintsCount = intFromText(texts[size_t(2 * kLevelCount + 2 * p)], 0);
    pack.playTime = intFromText(texts[size_t(2 * kLevelCount + 2 * p + 1)], 0);
    packs.push_back(pack);
  }
  return packs;
}

static FileSource* gFiles = nullptr;
static PuzzleBase* gInstance = nullptr;

PuzzleBase* PuzzleBase::getInstance() {
  if (!gInstance) {
    gInstance = new PuzzleBase(gFiles);
    gInstance->init();
  }
  return gInstance;
}

void PuzzleBase::setFileSource(FileSource* files) { gFiles = files; }

PuzzleBase::PuzzleBase(FileSource* files) : files_(files) {}

bool PuzzleBase::init() {
  const bool loaded = loadCatalogue();
  packs = loadProgress(sqliteDB::Share());
  return loaded;
}

bool PuzzleBase::loadCatalogue() {
  catalogueValid_ = readCatalogue();
  if (!catalogueValid_) rapidjson::Document().Swap(document);  // keep no half-checked catalogue
  return catalogueValid_;
}

static bool catalogueFault(const std::string& file, const std::string& fault) {
  std::cerr << "PuzzleBase: " << file << ": " << fault << "; every level reads as empty\n";
  return false;
}

static int atoiValue(const rapidjson::Value& value) { return atoiNumber(value.GetString()); }

static std::string text(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }

// What is wrong with one level object, if anything.
static std::optional<std::string> levelFault(const rapidjson::Value& level) {
  if (!level.IsObject()) return std::string("is not an object");
  for (const char* name : kMembers) {
    const auto member = level.FindMember(name);
    if (member == level.MemberEnd()) return std::string("has no member \"") + name + "\"";
    if (!member->value.IsString()) return std::string("member \"") + name + "\" is not a string";
  }
  if (auto error = checkPlayable(text(level["board"]))) return "malformed board text, " + error->describe();
  return std::nullopt;
}

bool PuzzleBase::readCatalogue() {
  FileSource& files = files_ ? *files_ : defaultFileSource();
  const std::string path = files.fullPathFor(kCatalogueName);
  const std::string file = path.empty() ? kCatalogueName : path;
  const std::optional<std::string> contents = files.read(kCatalogueName);
  if (!contents) return catalogueFault(file, "missing or unreadable");
  // The iterative parser reads the same JSON as the default one without
  // recursing, so a deeply nested file cannot overflow the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(contents->data(), contents->size());
  if (document.HasParseError())
    return catalogueFault(file, "invalid JSON at offset " + std::to_string(document.GetErrorOffset()) + ": " +
                                    rapidjson::GetParseError_En(document.GetParseError()));
  if (!document.IsArray()) return catalogueFault(file, "the top level is not an array of levels");
  if (document.Size() < rapidjson::SizeType(kLevelCount))
    return catalogueFault(file, "holds " + std::to_string(document.Size()) + " levels, fewer than " +
                                    std::to_string(kLevelCount));
  for (int i = 0; i < kLevelCount; ++i) {
    if (auto fault = levelFault(document[rapidjson::SizeType(i)]))
      return catalogueFault(file, "level index " + std::to_string(i) + " " + *fault);
  }
  return true;
}

void PuzzleBase::getDataAtIndex(int index) {
  puzzleNumber = minmove = packNumber = 0;
  boardEntries.clear();
  if (index < 0 || index >= kLevelCount) {
    outside_ = LevelProgress();
    current = &outside_;
    return;
  }
  if (catalogueValid_) {
    const rapidjson::Value& level = document[rapidjson::SizeType(index)];
    puzzleNumber = atoiValue(level["puzzle"]);
    minmove = atoiValue(level["minmove"]);
    packNumber = atoiValue(level["pack"]);
    boardEntries = ::boardEntries(text(level["board"]));
  }
  sqliteDB* store = sqliteDB::Share();
  const int n = index + 1;
  LevelProgress& record = apprentice[index];
  sqliteDB::Transaction reading(store);
  record.stars = store->getIntegerForKey(key("Level_%d_stars", n).c_str(), 0);
  record.complete = store->getBoolForKey(key("Level_%d_complete", n).c_str(), false);
  record.minMove = store->getIntegerForKey(key("Level_%d_min_move", n).c_str(), 0);
  record.time = store->getIntegerForKey(key("Level_%d_time", n).c_str(), 0);
  reading.commit();
  current = &record;
}

// The store keeps ints; 64-bit times keep their low 32 bits there.
static int low32(int64_t value) { return static_cast<int>(static_cast<uint32_t>(value)); }

void PuzzleBase::saveCompletePuzzle(int index, int stars, int moves, int64_t time, bool usedHint) {
  if (index < 0 || index >= kLevelCount) {
    std::cerr << "PuzzleBase: saveCompletePuzzle: level index " << index << " is outside 0-" << kLevelCount - 1
              << "; nothing saved\n";
    return;
  }
  const std::clock_t start = std::clock();
  LevelProgress& record = apprentice[index];
  record.stars = stars;
  record.complete = true;
  if (record.minMove == 0 || moves < record.minMove) {
    record.minMove = moves;
    record.time = time;
  }
  sqliteDB* store = sqliteDB::Share();
  // One group, so a crash never leaves a level half saved.
  sqliteDB::Transaction save(store);
  const int n = index + 1;
  store->setIntegerForKey(key("Level_%d_stars", n).c_str(), record.stars);
  store->setBoolForKey(key("Level_%d_complete", n).c_str(), record.complete);
  store->setIntegerForKey(key("Level_%d_min_move", n).c_str(), record.minMove);
  store->setIntegerForKey(key("Level_%d_time", n).c_str(), low32(record.time));
  const int p = getPackIndex(index);
  if (p >= 0) {
    LevelData& pack = packs[size_t(p)];
    if (usedHint)
      ++pack.hintsCount;
    else
      pack.playTime += time;
    store->setIntegerForKey(key("hints_count%d", p + 1).c_str(), pack.hintsCount);
    store->setIntegerForKey(key("play_time%d", p + 1).c_str(), low32(pack.playTime));
  }
  save.commit();
  std::cout << "save data puzzle in " << float(std::clock() - start) / float(CLOCKS_PER_SEC) << " second\n";
}

int PuzzleBase::getPackIndex(int index) const {
  for (size_t p = 0; p < packs.size(); ++p)
    if (packs[p].inLevel(index)) return int(p);
  return -1;
}

void PuzzleBase::saveCurrentLevel(int index) { sqliteDB::Share()->setIntegerForKey("currentLevel", index); }
int PuzzleBase::getCurrentLevel() { return sqliteDB::Share()->getIntegerForKey("currentLevel", 0); }
void PuzzleBase::saveTotalHint(int count) { sqliteDB::Share()->setIntegerForKey("hint", count); }
int PuzzleBase::getTotalHint() { return sqliteDB::Share()->getIntegerForKey("hint", 5); }
