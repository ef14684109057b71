// Front-end measures, headless, with the built data set:
//
// StartUpToMenu: from process start to the first frame of the main menu with
//   a full progress database (every level solved, with moves and times). Each
//   iteration starts this program again as a child that runs the start-up, the
//   splash (its timeline in simulated frames, as fast as they go) and exits
//   on the main menu's first frame; the time is the child's whole life. The
//   counters split it: the start-up sequence (catalogue and progress read
//   included) and the splash's frames (1.8 s of simulated time), drawn and not.
// StartUpInRealTime: the same start-up as a player sees it, frames paced at
//   1/60 s with their real lengths, drawn headless: the launch (before the
//   first frame), the longest frame from the first frame to the first
//   interactive main menu (a hitch the player sees), and the whole time from
//   process start to that menu. Each iteration is a child process again.
// ScrollLevelList: time per frame while the 10,000-level list of the first
//   pack scrolls quickly (one view height per frame), drawn and not drawn, with
//   the number of rows that exist and, drawn, how many draws a frame the
//   kept frame start stood in for.
// LevelSelectionIdleFrame: time per frame of the level selection standing
//   still (not drawn): the page marker's place and the hint count's check.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/init_world.h"
#include "app/startup_load.h"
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
#include "screens/quest_scene.h"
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

// The main menu runs, no transition plays: the player can use it.
bool menuIsUp() {
  engine::Director& director = engine::Director::shared();
  engine::Scene* running = director.getRunningScene();
  return !director.isInTransition() && running && !running->getChildren().empty() &&
         dynamic_cast<IntroScene*>(running->getChildren().front());
}

// As the desktop program does when it runs in real time.
void waitAcrossFrames() { StartupLoad::shared().waitAcrossFrames(true); }

// The real-time child: launch, then paced frames until the menu is up. It
// leaves the launch time, the longest frame, the time to the menu and the
// number of frames for the parent.
int realTimeChild() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto renderer = shellSetUp();
  provideCatalogue();
  waitAcrossFrames();
  GameApp::startUp();
  engine::Director& director = engine::Director::shared();
  director.runWithScene(InitWorld::scene());
  const double launch = millisecondsSince(start);
  double longest = 0;
  auto last = Clock::now();
  for (int frame = 1; frame < 2000; ++frame) {
    const auto begun = Clock::now();
    director.mainLoop(float(std::chrono::duration<double>(begun - last).count()));
    last = begun;
    longest = std::max(longest, millisecondsSince(begun));
    if (menuIsUp()) {
      std::ofstream(phasesFile()) << launch << ' ' << longest << ' ' << millisecondsSince(start) << ' ' << frame << '\n';
      return 0;
    }
    std::this_thread::sleep_until(begun + std::chrono::microseconds(16667));
  }
  std::fprintf(stderr, "the main menu never came\n");
  return 1;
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
  for (int frame = 0; frame < 6000; ++frame) {
    director.mainLoop(1.0f / 60);
    if (menuIsUp()) {
      std::ofstream(phasesFile()) << startUp << ' ' << millisecondsSince(start) - startUp << ' ' << frame + 1 << '\n';
      return 0;
    }
  }
  std::fprintf(stderr, "the main menu never came\n");
  return 1;
}

// This program again as a child with these arguments; false (the benchmark
// told why) when it could not start or did not succeed.
bool runChild(benchmark::State& state, std::vector<std::string> args) {
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv{self.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    state.SkipWithError("cannot start the child");
    return false;
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("the child failed");
    return false;
  }
  return true;
}

void StartUpToMenu(benchmark::State& state) {
  static bool filled = false;
  if (!filled) fillProgress();
  filled = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!runChild(state, {"--start-up-child", benchFolder().string(), state.range(0) ? "drawn" : "not-drawn"})) return;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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

void StartUpInRealTime(benchmark::State& state) {
  static bool filled = false;
  if (!filled) fillProgress();
  filled = true;
  double launch = 0, longest = 0, toMenu = 0, frames = 0;
  for (auto _ : state) {
    if (!runChild(state, {"--real-time-child", benchFolder().string()})) return;
    double l = 0, f = 0, t = 0, n = 0;
    std::ifstream(phasesFile()) >> l >> f >> t >> n;
    state.SetIterationTime(t / 1000);
    launch += l, longest = std::max(longest, f), toMenu += t, frames += n;
  }
  const double runs = double(state.iterations());
  state.counters["launch_ms"] = launch / runs;
  state.counters["longest_frame_ms"] = longest;  // the worst of all runs
  state.counters["to_menu_ms"] = toMenu / runs;
  state.counters["frames"] = frames / runs;
}
BENCHMARK(StartUpInRealTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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

void LevelSelectionIdleFrame(benchmark::State& state) {
  auto renderer = shellSetUp();
  fillProgress();
  provideCatalogue();
  GameApp::startUp();
  engine::Director& director = engine::Director::shared();
  director.setRenderer(nullptr);
  director.runWithScene(QuestScene::scene(0));
  director.mainLoop(1.0f / 60);
  for (auto _ : state) director.mainLoop(1.0f / 60);
  director.reset();
  engine::TextureCache::shared().setRenderer(nullptr);
}
BENCHMARK(LevelSelectionIdleFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--real-time-child") == 0) {
    gFolder = argv[2];
    return realTimeChild();
  }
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
