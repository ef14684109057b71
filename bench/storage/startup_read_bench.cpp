// The start-up read of the progress store: 48,768 level keys and 6 pack keys
// from a database that holds the progress of every level. The store's own
// path (loadProgress) runs side by side with the plain way: one statement
// prepared, stepped and finalised per key, each in its own autocommit.
// StartUpWorker: the whole of the start-up worker's work, StartUpCatalogue
// its catalogue half.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdlib>
#include <optional>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/fastest.h"
#include "core/puzzle_base.h"
#include "db_passphrase.h"
#include "storage/sqlite_db.h"
#include "text/file_source.h"
#include "text/format.h"

namespace {

std::filesystem::path gFolder;

void removeFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(gFolder, ignored);
}

// Every level completed, with the keys saveCompletePuzzle writes.
std::string fixturePath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    gFolder = pattern;
    std::atexit(removeFolder);
    const std::string file = (gFolder / "UserData.db").string();
    sqliteDB::Destroy();
    sqliteDB::Create(file.c_str());
    sqliteDB* store = sqliteDB::Share();
    sqliteDB::Transaction fill(store);
    for (int n = 1; n <= kLevelCount; ++n) {
      store->setIntegerForKey(int2str(n, "Level_%d_stars").c_str(), n % 3 + 1);
      store->setBoolForKey(int2str(n, "Level_%d_complete").c_str(), true);
      store->setIntegerForKey(int2str(n, "Level_%d_min_move").c_str(), 10 + n % 30);
      store->setIntegerForKey(int2str(n, "Level_%d_time").c_str(), 60 + n % 100);
    }
    for (int p = 1; p <= kPackCount; ++p) {
      store->setIntegerForKey(int2str(p, "hints_count%d").c_str(), p);
      store->setIntegerForKey(int2str(p, "play_time%d").c_str(), 1000 * p);
    }
    if (!fill.commit()) throw std::runtime_error("could not write the fixture");
    sqliteDB::Destroy();
    return file;
  }();
  return path;
}

void StoreStartupRead(benchmark::State& state) {
  sqliteDB::Destroy();
  sqliteDB::Create(fixturePath().c_str());
  sqliteDB* store = sqliteDB::Share();
  for (auto _ : state) benchmark::DoNotOptimize(loadProgress(store));
  if (apprentice[kLevelCount - 1].stars != kLevelCount % 3 + 1) state.SkipWithError("the read gave wrong stars");
  sqliteDB::Destroy();
}

// The text of one key, the way every read went before: its own statement.
std::string readOnce(sqlite3* db, const std::string& key) {
  sqlite3_stmt* statement = nullptr;
  std::string text;
  if (sqlite3_prepare_v2(db, "select val from valDB where val_name = ?", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(statement) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  return text;
}

int readInt(sqlite3* db, const std::string& key) {
  const std::string text = readOnce(db, key);
  return text.empty() ? 0 : int(std::strtol(text.c_str(), nullptr, 0));
}

void StatementPerReadStartupRead(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(fixturePath().c_str(), &db);
  sqlite3_key(db, kDbPassphrase, int(sizeof kDbPassphrase - 1));
  for (auto _ : state) {
    for (int n = 1; n <= kLevelCount; ++n) {
      apprentice[n - 1].stars = readInt(db, int2str(n, "Level_%d_stars"));
      apprentice[n - 1].complete = readOnce(db, int2str(n, "Level_%d_complete")) == "1";
    }
    int64_t sum = 0;
    for (int p = 1; p <= kPackCount; ++p)
      sum += readInt(db, int2str(p, "hints_count%d")) + readInt(db, int2str(p, "play_time%d"));
    benchmark::DoNotOptimize(sum);
  }
  if (apprentice[kLevelCount - 1].stars != kLevelCount % 3 + 1) state.SkipWithError("the read gave wrong stars");
  sqlite3_close(db);
}

// Opening and keying the file, which start-up pays once before the read.
void StoreOpen(benchmark::State& state) {
  const std::string path = fixturePath();
  for (auto _ : state) {
    sqliteDB::Destroy();
    sqliteDB::Create(path.c_str());
  }
  sqliteDB::Destroy();
}

// What the start-up worker does (app/startup_load.cpp) with the catalogue's
// bytes already read: parse and check the shipped catalogue, open the store,
// read every level's progress. The time is the thread's processor time.
void StartUpWorker(benchmark::State& state) {
  const std::optional<std::string> bytes = readWholeFile(PELMORA_CATALOGUE);
  if (!bytes) {
    state.SkipWithError("no catalogue");
    return;
  }
  const CatalogueFile catalogue{bytes, PELMORA_CATALOGUE};
  const std::string path = fixturePath();
  bool loaded = false;
  for (auto _ : state) {
    PuzzleBase puzzles;
    loaded = puzzles.loadCatalogue(catalogue);
    const sqliteDB::Owned store = sqliteDB::Open(path);
    benchmark::DoNotOptimize(readProgress(store.get()));
  }
  if (!loaded) state.SkipWithError("the catalogue was refused");
}

// The catalogue half alone.
void StartUpCatalogue(benchmark::State& state) {
  const CatalogueFile catalogue{readWholeFile(PELMORA_CATALOGUE), PELMORA_CATALOGUE};
  bool loaded = false;
  for (auto _ : state) {
    PuzzleBase puzzles;
    loaded = puzzles.loadCatalogue(catalogue);
  }
  if (!loaded) state.SkipWithError("the catalogue was refused");
}

}  // namespace

BENCHMARK(StartUpWorker)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->ComputeStatistics("min", fastest);
BENCHMARK(StartUpCatalogue)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(StoreStartupRead)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(StatementPerReadStartupRead)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(StoreOpen)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK_MAIN();
