// Front-end measures, headless, with the built data set:
//
// StartUpToMenu: from process start to the first frame of the main menu with
//   a full progress database (every level solved, with moves and times). Each
//   iteration starts this program again as a child that runs the start-up, the
//   splash (its timeline in simulated frames, as fast as they go) and exits
//   on the main menu's first frame; the time is the child's whole life. The
//   counters split it: the start-up sequence (catalogue and progress read
//   included) and the splash's frames (1.8 s of simulated time), drawn and not.
// ScrollLevelList: time per frame while the 10,000-level list of the first
//   pack scrolls quickly (one view height per frame), drawn and not drawn, with
//   the number of rows that exist and, drawn, how many draws a frame the
//   kept frame start stood in for.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/init_world.h"
#include "bench/fastest.h"
#include "bench_paths.h"
#include "core/puzzle_base.h"
#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "screens/intro_scene.h"
#include "screens/puzzle_scene.h"
#include "storage/sqlite_db.h"
#include "tests/catalogue/catalogue_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The parent's folder: its database, catalogue and the children's reports.
fs::path gFolder;

fs::path benchFolder() {
  if (gFolder.empty()) {
    gFolder = fs::temp_directory_path() / ("pelmora-screens-bench-" + std::to_string(getpid()));
    fs::create_directories(gFolder / "data");
  }
  return gFolder;
}

// A generated catalogue of the full size as a loose file: an archive entry of
// the same name (the built catalogue, once the data set has it) shadows it.
void provideCatalogue() {
  engine::FileService& files = engine::FileService::shared();
  const fs::path loose = benchFolder() / "loose";
  if (!fs::exists(loose / "Level/puzzles.json")) {
    fs::create_directories(loose / "Level");
    std::ofstream(loose / "Level/puzzles.json") << catalogueJson(kLevelCount);
  }
  files.addSearchPath(loose.string());
}

// What the desktop shell sets before the application's start-up.
std::unique_ptr<engine::SdlRenderer> shellSetUp() {
  engine::Director& director = engine::Director::shared();
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(700, 1150);
  director.setFrameSize(700, 1150);
  engine::TextureCache::shared().setRenderer(renderer.get());
  director.setRenderer(renderer.get());
  engine::FileService& files = engine::FileService::shared();
  files.setResourceRoot(kResourceDir);
  files.setWritablePath((benchFolder() / "data").string() + "/");
  engine::AudioEngine::shared().useSilentBackend();
  return renderer;
}

// Every level solved, as saveCompletePuzzle writes it, in one transaction.
void fillProgress() {
  sqliteDB::setWritableFolder((benchFolder() / "data").string() + "/");
  sqliteDB* store = sqliteDB::Share();
  sqliteDB::Transaction all(store);
  char key[64];
  for (int n = 1; n <= kLevelCount; ++n) {
    std::snprintf(key, sizeof key, "Level_%d_stars", n);
    store->setIntegerForKey(key, 1 + n % 3);
    std::snprintf(key, sizeof key, "Level_%d_complete", n);
    store->setBoolForKey(key, true);
    std::snprintf(key, sizeof key, "Level_%d_min_move", n);
    store->setIntegerForKey(key, 10 + n % 30);
    std::snprintf(key, sizeof key, "Level_%d_time", n);
    store->setIntegerForKey(key, 20 + n % 200);
  }
  store->setIntegerForKey("currentLevel", 24000);
  store->setIntegerForKey("hint", 50);
  store->setBoolForKey("sound", true);
  all.commit();
  sqliteDB::Destroy();
}

fs::path phasesFile() { return benchFolder() / "phases.txt"; }

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The child: start-up, splash, and out on the menu's first frame. It leaves
// the time of its two phases (start-up sequence, splash frames) for the parent.
int startUpChild(bool drawn) {
  const auto start = std::chrono::steady_clock::now();
  auto renderer = shellSetUp();
  if (!drawn) engine::Director::shared().setRenderer(nullptr);
  provideCatalogue();
  GameApp::startUp();
  const double startUp = millisecondsSince(start);
  engine::Director& director = engine::Director::shared();
  director.runWithScene(InitWorld::scene());
  for (int frame = 0; frame < 600; ++frame) {
    director.mainLoop(1.0f / 60);
    engine::Scene* running = director.getRunningScene();
    if (!director.isInTransition() && running && !running->getChildren().empty() &&
        dynamic_cast<IntroScene*>(running->getChildren().front())) {
      std::ofstream(phasesFile()) << startUp << ' ' << millisecondsSince(start) - startUp << ' ' << frame + 1 << '\n';
      return 0;
    }
  }
  std::fprintf(stderr, "the main menu never came\n");
  return 1;
}

void StartUpToMenu(benchmark::State& state) {
  static bool filled = false;
  if (!filled) fillProgress();
  filled = true;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string program = self, mode = "--start-up-child", folder = benchFolder().string();
    std::string drawn = state.range(0) ? "drawn" : "not-drawn";
    char* argv[] = {program.data(), mode.data(), folder.data(), drawn.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the child");
      return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the child failed");
      return;
    }
    state.SetIterationTime(seconds);
    double startUp = 0, splash = 0, frames = 0;
    std::ifstream(phasesFile()) >> startUp >> splash >> frames;
    state.counters["start_up_ms"] += startUp;
    state.counters["splash_frames_ms"] += splash;
    state.counters["frames"] = frames;
  }
  state.counters["start_up_ms"] /= double(state.iterations());
  state.counters["splash_frames_ms"] /= double(state.iterations());
}
BENCHMARK(StartUpToMenu)->Arg(1)->Arg(0)->ArgName("drawn")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->ComputeStatistics("min", fastest);

void ScrollLevelList(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  auto renderer = shellSetUp();
  fillProgress();
  provideCatalogue();
  GameApp::startUp();
  const std::string catalogue = engine::FileService::shared().fullPathForFilename("Level/puzzles.json");
  state.SetLabel(catalogue.rfind('/', 0) == 0 ? "generated catalogue" : "built catalogue");
  engine::Director& director = engine::Director::shared();
  if (!drawn) director.setRenderer(nullptr);
  engine::Scene* scene = PuzzleScene::scene("Easy", 0);
  auto* list = dynamic_cast<PuzzleScene*>(scene->getChildren().front());
  director.runWithScene(scene);
  director.mainLoop(1.0f / 60);
  engine::TableView* table = list->getTableView();
  const float top = table->minContainerOffset().y, bottom = table->maxContainerOffset().y;
  const float step = table->getViewSize().height;  // one view a frame: 50,400 points a second
  float offset = top;
  size_t rows = 0, kept = 0;
  for (auto _ : state) {
    offset += step;
    if (offset > bottom) offset = top;
    table->setContentOffset({0, offset});
    director.mainLoop(1.0f / 60);
    rows = std::max(rows, table->getContainer()->getChildrenCount());
    kept += renderer->keptDrawsLastFrame();
  }
  state.counters["rows_existing"] = double(rows);
  if (drawn) state.counters["kept_draws"] = double(kept) / double(state.iterations());
  director.reset();
  director.setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
}
BENCHMARK(ScrollLevelList)->Arg(1)->Arg(0)->ArgName("drawn")->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--start-up-child") == 0) {
    gFolder = argv[2];
    return startUpChild(std::strcmp(argv[3], "drawn") == 0);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(benchFolder(), ignored);
  return 0;
}
