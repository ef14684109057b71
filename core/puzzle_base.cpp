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
#include "text/file_source.h"
#include "text/log.h"

// One record per level, 0-based, while the store's key names count from 1: index 6 belongs to
// Level_7_stars. The pack totals are computed from this table, so loadProgress has to run before
// they mean anything.
LevelProgress apprentice[kLevelCount];

static const char kCatalogueName[] = "Level/puzzles.json";
static const char* const kMembers[] = {"board", "puzzle", "minmove", "pack"};

// The loops below clamp to the table, so a hand-made LevelData never reads past it.
static int firstInTable(const LevelData& pack) { return std::max(pack.first, 0); }
static int lastInTable(const LevelData& pack) { return std::min(pack.last, kLevelCount - 1); }
static bool completeWithStars(const LevelProgress& level) { return level.complete && level.stars > 0; }

// Gives the first level of the pack that is not complete or has no stars, or last when there is
// none.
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

std::vector<LevelData> loadProgress(sqliteDB* store) { return installProgress(readProgress(store)); }

std::vector<LevelData> installProgress(const ProgressTable& table) {
  if (!table.unreadable.empty())
    logLine("PuzzleBase", "cannot read the saved progress in " + table.unreadable +
                              "; the file is kept unchanged and nothing is saved this run");
  for (int i = 0; i < kLevelCount && size_t(i) < table.levels.size(); ++i) {
    apprentice[i].stars = table.levels[size_t(i)].stars;
    apprentice[i].complete = table.levels[size_t(i)].complete;
  }
  return table.packs;
}

ProgressTable readProgress(sqliteDB* store) {
  std::vector<std::string> texts(kProgressKeyCount);
  const bool whole = store->forEachValue([&texts](std::string_view name, std::string_view text) {
    const int slot = progressKeySlot(name);
    if (slot >= 0) texts[size_t(slot)].assign(text);
  });
  // A pass that failed says nothing of the rows it did not reach: read each
  // key on its own instead, with the single read's outcome. A read that the
  // file as a whole stopped ends that (every further one would fail alike,
  // after waiting out a lock again): the progress was not read, and the
  // file is given up for the run, so that no save overwrites it.
  if (!whole) {
    for (int slot = 0; slot < kProgressKeyCount; ++slot) {
      std::string& text = texts[size_t(slot)];
      text.clear();
      if (store->readString(progressKeyName(slot).c_str(), text) == sqliteDB::ReadStatus::FileUnreadable) {
        store->markUnreadable();
        break;
      }
    }
  }
  ProgressTable table;
  if (store->isUnreadable()) {
    table.unreadable = store->path() + " (" + store->unreadableCause() + ")";
    std::fill(texts.begin(), texts.end(), std::string());
  }
  table.levels.resize(kLevelCount);
  for (int i = 0; i < kLevelCount; ++i) {
    table.levels[size_t(i)].stars = intFromText(texts[size_t(starsSlot(i))], 0);
    table.levels[size_t(i)].complete = boolFromText(texts[size_t(completeSlot(i))], false);
  }
  std::vector<LevelData>& packs = table.packs;
  for (int p = 0; p < kPackCount; ++p) {
    LevelData pack;
    pack.first = kPackBoundaries[p];
    pack.last = kPackBoundaries[p + 1] - 1;
    pack.hintsCount = intFromText(texts[size_t(hintsSlot(p))], 0);
    pack.playTime = intFromText(texts[size_t(playTimeSlot(p))], 0);
    packs.push_back(pack);
  }
  return table;
}

static FileSource* gFiles = nullptr;
static PuzzleBase* gInstance = nullptr;

// Built on first use with the file source set at that moment, so setFileSource must be called
// earlier to have an effect. The result of init is dropped: a failed catalogue still yields an
// instance.
PuzzleBase* PuzzleBase::getInstance() {
  if (!gInstance) {
    gInstance = new PuzzleBase(gFiles);
    gInstance->init();
  }
  return gInstance;
}

void PuzzleBase::setFileSource(FileSource* files) { gFiles = files; }

static CatalogueFile readCatalogueFile(FileSource* source) {
  FileSource& files = source ? *source : defaultFileSource();
  const std::string path = files.fullPathFor(kCatalogueName);
  return {files.read(kCatalogueName), path.empty() ? kCatalogueName : path};
}

CatalogueFile PuzzleBase::readInstanceCatalogue() { return readCatalogueFile(gFiles); }

void PuzzleBase::adopt(std::unique_ptr<PuzzleBase> loaded) {
  if (!gInstance) gInstance = loaded.release();
}

bool PuzzleBase::hasInstance() { return gInstance != nullptr; }

PuzzleBase::PuzzleBase(FileSource* files) : files_(files) {}

bool PuzzleBase::init() {
  const bool loaded = loadCatalogue();
  packs = loadProgress(sqliteDB::Share());
  return loaded;
}

bool PuzzleBase::loadCatalogue() { return loadCatalogue(readCatalogueFile(files_)); }

bool PuzzleBase::loadCatalogue(const CatalogueFile& file) {
  catalogueValid_ = checkCatalogue(file);
  if (!catalogueValid_) rapidjson::Document().Swap(document);  // keep no half-checked catalogue
  return catalogueValid_;
}

static bool catalogueFault(const std::string& file, const std::string& fault) {
  logLine("PuzzleBase", file + ": " + fault + "; every level reads as empty");
  return false;
}

static int atoiValue(const rapidjson::Value& value) { return atoiNumber(value.GetString()); }

// The explicit length keeps a zero byte inside the string, so checkBoardText sees all of it and
// not just the part before.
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

bool PuzzleBase::checkCatalogue(const CatalogueFile& catalogue) {
  const std::string& file = catalogue.name;
  const std::optional<std::string>& contents = catalogue.bytes;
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
  LevelProgress& record = apprentice[index];
  // Each read on its own: a damaged page fails the read that meets it, and
  // inside a group it would fail every later read of the group as well.
  record.stars = store->getIntegerForKey(levelStarsKey(index).c_str(), 0);
  record.complete = store->getBoolForKey(levelCompleteKey(index).c_str(), false);
  record.minMove = store->getIntegerForKey(levelMinMoveKey(index).c_str(), 0);
  record.time = store->getIntegerForKey(levelTimeKey(index).c_str(), 0);
  current = &record;
}

void PuzzleBase::saveCompletePuzzle(int index, int stars, int moves, int64_t time, bool usedHint) {
  if (index < 0 || index >= kLevelCount) {
    logLine("PuzzleBase", "saveCompletePuzzle: level index " + std::to_string(index) + " is outside 0-" +
                              std::to_string(kLevelCount - 1) + "; nothing saved");
    return;
  }
  const std::clock_t start = std::clock();
  sqliteDB* store = sqliteDB::Share();
  // One group, so a crash never leaves a level half saved. It holds the
  // write lock from its start, so no other instance of the game on the same
  // file comes between the level's stored record read here and the new one.
  sqliteDB::Transaction save(store, sqliteDB::Transaction::Immediate);
  const std::string minMoveKey = levelMinMoveKey(index), timeKey = levelTimeKey(index);
  LevelProgress& record = apprentice[index];
  std::string stored;
  if (store->readString(minMoveKey.c_str(), stored) == sqliteDB::ReadStatus::Found) {
    record.minMove = intFromText(stored, 0);
    record.time = store->getIntegerForKey(timeKey.c_str(), 0);
  }
  record.stars = stars;
  record.complete = true;
  if (record.minMove == 0 || moves < record.minMove) {
    record.minMove = moves;
    record.time = time;
  }
  store->setIntegerForKey(levelStarsKey(index).c_str(), record.stars);
  store->setBoolForKey(levelCompleteKey(index).c_str(), record.complete);
  store->setIntegerForKey(minMoveKey.c_str(), record.minMove);
  store->setIntegerForKey(timeKey.c_str(), low32(record.time));
  const int p = getPackIndex(index);
  if (p >= 0) {
    LevelData& pack = packs[size_t(p)];
    if (usedHint)
      ++pack.hintsCount;
    else
      pack.playTime += time;
    // Added to what the file holds, not written from this instance's totals,
    // so another instance's completions stay counted.
    store->addToIntegerForKey(packHintsKey(p).c_str(), usedHint ? 1 : 0);
    store->addToIntegerForKey(packPlayTimeKey(p).c_str(), usedHint ? 0 : time);
  }
  // A failure was logged by the store with its key; the timing line would claim a save.
  if (!save.commit()) return;
  std::cout << "save data puzzle in " << float(std::clock() - start) / float(CLOCKS_PER_SEC) << " second\n";
}

// The first pack to claim the index wins; with none, the -1 makes saveCompletePuzzle skip the pack
// totals but still save the level.
int PuzzleBase::getPackIndex(int index) const {
  for (size_t p = 0; p < packs.size(); ++p)
    if (packs[p].inLevel(index)) return int(p);
  return -1;
}

void PuzzleBase::saveCurrentLevel(int index) { sqliteDB::Share()->setIntegerForKey(kCurrentLevelKey, index); }
int PuzzleBase::getCurrentLevel() { return sqliteDB::Share()->getIntegerForKey(kCurrentLevelKey, 0); }
void PuzzleBase::saveTotalHint(int count) {
  sqliteDB* store = sqliteDB::Share();
  sqliteDB::Transaction setting(store);
  store->setIntegerForKey(kHintTotalKey, count);
  const bool kept = setting.commit();
  unsavedHints_ = kept ? 0 : count - store->getIntegerForKey(kHintTotalKey, kNewPlayerHints);
  ++hintTotalChanges_;
}
int PuzzleBase::getTotalHint() {
  return sqliteDB::Share()->getIntegerForKey(kHintTotalKey, kNewPlayerHints) + unsavedHints_;
}

bool PuzzleBase::addToTotalHint(int amount) {
  sqliteDB* store = sqliteDB::Share();
  sqliteDB::Transaction adding(store, sqliteDB::Transaction::Immediate);
  store->addToIntegerForKey(kHintTotalKey, int64_t(amount) + unsavedHints_, kNewPlayerHints);
  const bool kept = adding.commit();
  unsavedHints_ = kept ? 0 : unsavedHints_ + amount;
  ++hintTotalChanges_;
  return kept;
}
