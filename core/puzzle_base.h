// The level catalogue and the player's progress: the one place where the
// screens get levels, per-level records and pack statistics.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileSource;
class sqliteDB;

constexpr int kLevelCount = 24384;
constexpr int kPackCount = 3;
// Pack p holds the level indices from kPackBoundaries[p] to kPackBoundaries[p + 1] - 1.
constexpr int kPackBoundaries[kPackCount + 1] = {0, 10000, 20000, 24384};

struct LevelProgress {
  int stars = 0;         // of the last completion; 0 = none
  bool complete = false;  // completed at least once
  int minMove = 0;       // fewest moves of any completion; 0 = never completed
  int64_t time = 0;      // seconds of the completion that set minMove
};

// Entry i is level index i. Start-up fills stars and complete of every entry;
// minMove and time come with getDataAtIndex of that level.
extern LevelProgress apprentice[kLevelCount];

// The statistics of one pack, answered over apprentice.
struct LevelData {
  int first = 0;
  int last = -1;  // inclusive
  int hintsCount = 0;  // completions played with a hint
  int64_t playTime = 0;  // seconds of the completions played without one

  // The first level not complete with stars: where the player continues.
  int getLastIndex() const;
  int getStarCount() const;
  int getCompletedCount() const;  // complete with at least one star
  bool inLevel(int index) const { return first <= index && index <= last; }
};

// The start-up read: stars and complete of every level into apprentice, and
// the three pack records, with the store's values and defaults.
std::vector<LevelData> loadProgress(sqliteDB* store);

// The same in two halves, so the read can happen away from the main thread:
// readProgress touches nothing but the store it is given, installProgress
// fills apprentice and gives the pack records.
struct ProgressTable {
  std::vector<LevelProgress> levels;  // stars and complete of each level index
  std::vector<LevelData> packs;
  // Why the store's file could not be read, with its path; empty when it
  // was read (or is missing: a new player). The levels and packs are then a
  // new player's, and the store writes nothing for the rest of the run.
  std::string unreadable;
};
ProgressTable readProgress(sqliteDB* store);
// Logs a file that could not be read, once, naming the cause.
std::vector<LevelData> installProgress(const ProgressTable& table);

// The catalogue file as an instance reads it: its bytes (none when it is
// missing or unreadable) and the name faults are reported under.
struct CatalogueFile {
  std::optional<std::string> bytes;
  std::string name;
};

class PuzzleBase {
 public:
  // The screens' instance, made and initialised on first use.
  static PuzzleBase* getInstance();
  // Where getInstance's instance reads "Level/puzzles.json"; call it before
  // the first getInstance. Null means defaultFileSource().
  static void setFileSource(FileSource* files);
  // The catalogue file where getInstance's instance would read it.
  static CatalogueFile readInstanceCatalogue();
  // Makes `loaded` the instance (main thread); when one exists already, `loaded` goes.
  static void adopt(std::unique_ptr<PuzzleBase> loaded);
  static bool hasInstance();

  // An instance of its own (tools, tests); null files means defaultFileSource().
  explicit PuzzleBase(FileSource* files = nullptr);
  virtual ~PuzzleBase() = default;
  PuzzleBase(const PuzzleBase&) = delete;
  PuzzleBase& operator=(const PuzzleBase&) = delete;

  // Loads the catalogue and the saved progress. False when the catalogue is
  // missing or faulty (logged on stderr); every level then reads as empty,
  // while progress and packs still load.
  virtual bool init();
  // The catalogue half of init, from a file already read: parses and checks
  // it into document; on a fault logs it, keeps nothing and returns false.
  bool loadCatalogue(const CatalogueFile& file);

  // Makes `index` the current level. An index outside the catalogue, or any
  // index of a faulty catalogue, gives an empty level.
  void getDataAtIndex(int index);
  // Records a completion; all its keys are saved together or not at all. The
  // level's record starts from what the file holds, and the pack totals are
  // added to the file's, so a second instance on the same file loses nothing.
  void saveCompletePuzzle(int index, int stars, int moves, int64_t time, bool usedHint);
  int getPackIndex(int index) const;  // 0-2, or -1
  void saveCurrentLevel(int index);
  int getCurrentLevel();
  void saveTotalHint(int count);
  int getTotalHint();
  // Adds `amount` (a hint spent: -1, hints obtained: their number) to the
  // hint total the file holds, in SQL under the write lock, so a second
  // instance's hints are kept as the pack totals are. False when the file did
  // not keep it (a failed write, a store unreadable this run): the change is
  // then held for the run, counted by getTotalHint and added to the file
  // with the next change that the file keeps, so no hint paid for is lost
  // while the game runs.
  bool addToTotalHint(int amount);
  static constexpr int kNewPlayerHints = 5;
  // Counts the saveTotalHint and addToTotalHint calls, so that a screen
  // showing the total reads the store again only when it may have changed.
  int hintTotalChanges() const { return hintTotalChanges_; }

  rapidjson::Document document;  // the whole catalogue, kept for the run
  int puzzleNumber = 0;
  int minmove = 0;
  int packNumber = 0;
  std::vector<std::vector<std::string>> boardEntries;
  LevelProgress* current = nullptr;  // null until the first getDataAtIndex
  std::vector<LevelData> packs;

 protected:
  // Reads and checks the catalogue into document; on a fault logs it, keeps
  // nothing and returns false. The progress half of init is loadProgress.
  bool loadCatalogue();

 private:
  bool checkCatalogue(const CatalogueFile& file);

  FileSource* files_;
  bool catalogueValid_ = false;
  LevelProgress outside_;  // what current points at for an index outside the table
  int hintTotalChanges_ = 0;
  int unsavedHints_ = 0;  // changes to the hint total the file has not kept
};
