// Runs the `pelmora` program itself, on the engine's demonstration scene and
// on the game: headless and in a real window under Xvfb, driven by --script,
// and checks what it wrote, how it takes new frame sizes, that drawing only
// the frames that change shows what drawing every frame shows, and that a
// file it cannot write is reported and never half written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <filesystem>
#include <fstream>

#include "engine/geometry.h"
#include "engine/render/image.h"
#include "tests/common/temp_folder.h"
#include "text/file_source.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) { return readWholeFile(path.string()).value_or(""); }

class PelmoraProgramTest : public ::testing::Test {
 protected:
  // A folder of this run's own: the same case run at once from another build
  // (or by another user of the machine) must not empty it, nor the output
  // files, under a running program.
  void SetUp() override {
    dir = temp.path();
    dataDir = dir / "data";
  }

  // Runs the demonstration with a script; the exit status (or -1 when it did not exit).
  int run(const std::string& script, const std::string& extra, const std::string& prefix = "") {
    return launch(script, "--demo --size 720x1280 --resources '" PELMORA_TEST_RESOURCES "' " + extra, prefix);
  }
  // The same for the game with its data, at 700 x 1150.
  int runGame(const std::string& script, const std::string& extra, const std::string& prefix = "") {
    return launch(script, "--size 700x1150 --resources '" PELMORA_GAME_RESOURCES "' " + extra, prefix);
  }
  int launch(const std::string& script, const std::string& options, const std::string& prefix) {
    std::ofstream(dir / "run.script") << script;
    // The options last, so that one of them may stand in for the script.
    const std::string command = prefix + "'" PELMORA_PROGRAM "' --data-dir '" + dataDir.string() + "' --script '" +
                                (dir / "run.script").string() + "' " + options + " > '" + (dir / "out.txt").string() +
                                "' 2> '" + (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string errors() const { return slurp(dir / "err.txt"); }
  std::string output() const { return slurp(dir / "out.txt"); }
  // In a real window under Xvfb. Without the leak check of the sanitizer
  // build: the window's GL driver and D-Bus keep memory past the end, some of
  // it in a driver already unloaded, where no suppression can name it. The
  // headless runs check the program's own memory.
  static std::string inXvfb() {
    return "LSAN_OPTIONS=detect_leaks=0 '" PELMORA_XVFB_RUN "' -a -s '-screen 0 1600x1600x24' ";
  }

  // The frame's pixel at a design point (700 × 1244 design area in 720 × 1280 pixels).
  static engine::Color4B atDesignPoint(const engine::Image& image, float x, float y) {
    const float scale = 1280.0f / 1244.0f;
    const int px = int(x * scale), py = int(1280 - y * scale);
    const size_t i = (size_t(py) * size_t(image.width) + size_t(px)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
  }

  // The demonstration scene's first frames: the block at its place, the background around it.
  void expectDemoFrame(const fs::path& png) {
    const std::optional<engine::Image> image = engine::decodeImage(slurp(png));
    ASSERT_TRUE(image) << png;
    ASSERT_EQ(image->width, 720);
    ASSERT_EQ(image->height, 1280);
    EXPECT_EQ(atDesignPoint(*image, 250, 1054), (engine::Color4B{255, 198, 0, 255}));  // the sliding block
    EXPECT_EQ(atDesignPoint(*image, 20, 1200), (engine::Color4B{23, 11, 3, 255}));    // the background
    EXPECT_EQ(atDesignPoint(*image, 240, 844), (engine::Color4B{60, 120, 200, 255}));  // the button
  }

  TempFolder temp;
  fs::path dir, dataDir;
};

TEST_F(PelmoraProgramTest, HeadlessScriptTapsDumpsAndTakesAScreenshot) {
  const std::string script = "wait 0.5\ntap 350 844\ndump " + (dir / "tree.txt").string() + "\nscreenshot " +
                             (dir / "shot.png").string() + "\n";
  ASSERT_EQ(run(script, "--headless"), 0) << errors();
  const std::string tree = slurp(dir / "tree.txt");
  EXPECT_EQ(tree.rfind("frame=(720,1280) design=(700,1244) visible=(0.12,0,699.75,1244)\n"
                       "Scene tag=-1 z=0 pos=(0,0) size=(700,1244)",
                       0),
            0u)
      << tree;
  EXPECT_NE(tree.find("Label tag=-1 z=0 pos=(350,944)"), std::string::npos) << tree;
  EXPECT_NE(tree.find("\"Taps: 1\""), std::string::npos) << tree;  // the button's call-back ran once
  EXPECT_NE(tree.find("\"Row 1\""), std::string::npos) << tree;
  expectDemoFrame(dir / "shot.png");
  EXPECT_TRUE(fs::is_directory(dir / "data"));  // the writable folder is made
}

TEST_F(PelmoraProgramTest, BadScriptsAndOptionsStopWithAMessage) {
  EXPECT_NE(run("wait 0.1\nfly 1 2\n", "--headless"), 0);
  EXPECT_NE(errors().find("line 2: unknown command \"fly\""), std::string::npos) << errors();
  EXPECT_NE(run("wait 0.1\ntap 1 x\n", "--headless"), 0);
  EXPECT_NE(errors().find("line 2: bad number \"x\""), std::string::npos) << errors();
  EXPECT_EQ(run("wait 0.1\n", "--headless --size big"), 2);
  EXPECT_NE(errors().find("--size"), std::string::npos) << errors();
  EXPECT_EQ(run("wait 0.1\n", "--headless --level 24384"), 2);  // past the last level, even for the demo
  EXPECT_NE(errors().find("--level wants a level index from 0 to 24383"), std::string::npos) << errors();
  EXPECT_EQ(run("wait 0.1\n", "--headless --script '" + dir.string() + "'"), 1);
  EXPECT_NE(errors().find("it is a folder"), std::string::npos) << errors();
  EXPECT_NE(run("screenshot " + (dir / "missing" / "x.png").string() + "\n", "--headless"), 0);
  EXPECT_NE(errors().find("line 1: screenshot: cannot write"), std::string::npos) << errors();
  EXPECT_EQ(run("quit\nfly\n", "--headless"), 1);  // a bad line anywhere stops the script before it runs
}

// Each refused before anything starts, with the file or the option and the limit named.
TEST_F(PelmoraProgramTest, ScriptsAndFramesPastTheirLimitsAreRefused) {
  const std::string script = (dir / "run.script").string();
  EXPECT_EQ(run("wait 1\n", "--headless --frame-time 1e-30:1e-30"), 1);  // a second of such frames never ends
  EXPECT_NE(errors().find(script + ": line 1: with frames of 1e-30 s the script runs more than 2147483647 frames"),
            std::string::npos)
      << errors();
  EXPECT_EQ(run("wait 1 # " + std::string(5000, 'x') + "\n", "--headless"), 1);
  EXPECT_NE(errors().find(script + ": line 1: a line is longer than 4096 bytes"), std::string::npos) << errors();
  EXPECT_EQ(run("wait 0.1\n", "--headless --size 16384x16384"), 2);
  EXPECT_NE(errors().find("--size wants WxH in pixels, each side 1 to 4096"), std::string::npos) << errors();
  EXPECT_EQ(run("resize 16384 16384\n", "--headless"), 1);
  EXPECT_NE(errors().find(script + ": line 1: a frame side is a whole number of pixels from 1 to 4096"),
            std::string::npos)
      << errors();
}

TEST_F(PelmoraProgramTest, WithoutADisplayAWindowIsRefusedWithTheWayToRunHeadless) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  EXPECT_EQ(runGame("wait 0.1\n", "", noDisplay), 1);
  EXPECT_NE(errors().find("no display"), std::string::npos) << errors();
  EXPECT_NE(errors().find("--headless"), std::string::npos) << errors();
  EXPECT_EQ(runGame("wait 0.1\n", "--headless", noDisplay), 0) << errors();
}

TEST_F(PelmoraProgramTest, RealWindowUnderXvfbTakesAScreenshot) {
  const std::string script = "wait 0.5\nscreenshot " + (dir / "window.png").string() + "\n";
  ASSERT_EQ(run(script, "", inXvfb()), 0) << errors();
  expectDemoFrame(dir / "window.png");
}

engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
  const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// New frame sizes, in memory and in a real window: the design area is shown
// whole in the middle, with black bands beside or above it, the dump says so,
// and a tap on the button lands on it (in the window through window
// coordinates, as a click does). Back at the first size, the first view.
TEST_F(PelmoraProgramTest, NewFrameSizesShowTheWholeDesignAreaAndTapsLand) {
  struct Frame {
    const char* name;
    int width, height;
  };
  const Frame frames[] = {{"wide", 1400, 972}, {"tall", 600, 1400}, {"square", 900, 900}};
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "headless");
    std::string script = "wait 0.3\n";
    for (const Frame& f : frames) {
      const std::string name = (dir / f.name).string();
      script += "resize " + std::to_string(f.width) + " " + std::to_string(f.height) + "\nwait 0.1\ntap 350 844\nwait 0.1\n";
      script += "dump " + name + ".txt\nscreenshot " + name + ".png\n";
    }
    script += "resize 720 1280\nwait 0.1\ndump " + (dir / "back.txt").string() + "\n";
    ASSERT_EQ(window ? run(script, "", inXvfb()) : run(script, "--headless"), 0) << errors();

    int taps = 0;
    for (const Frame& f : frames) {
      SCOPED_TRACE(f.name);
      const std::string tree = slurp(dir / (std::string(f.name) + ".txt"));
      const std::string header = "frame=(" + std::to_string(f.width) + "," + std::to_string(f.height) +
                                 ") design=(700,1244) visible=(0,0,700,1244)\n";
      EXPECT_EQ(tree.rfind(header, 0), 0u) << tree.substr(0, 80);
      EXPECT_NE(tree.find("\"Taps: " + std::to_string(++taps) + "\""), std::string::npos) << tree;

      const std::optional<engine::Image> shot = engine::decodeImage(slurp(dir / (std::string(f.name) + ".png")));
      ASSERT_TRUE(shot);
      ASSERT_EQ(shot->width, f.width);
      ASSERT_EQ(shot->height, f.height);
      const float scale = std::min(f.width / 700.0f, f.height / 1244.0f);
      const float left = (f.width - 700 * scale) / 2, bottom = (f.height + 1244 * scale) / 2;
      auto design = [&](float x, float y) { return pixelAt(*shot, int(left + x * scale), int(bottom - y * scale)); };
      EXPECT_EQ(design(20, 1200), (engine::Color4B{23, 11, 3, 255}));    // the background
      EXPECT_EQ(design(240, 844), (engine::Color4B{60, 120, 200, 255}));  // the button
      // Outside the design area: the bands, black.
      const engine::Color4B black{0, 0, 0, 255};
      if (left >= 2) {
        EXPECT_EQ(pixelAt(*shot, 0, f.height / 2), black);
        EXPECT_EQ(pixelAt(*shot, f.width - 1, f.height / 2), black);
      } else {
        EXPECT_EQ(pixelAt(*shot, f.width / 2, 0), black);
        EXPECT_EQ(pixelAt(*shot, f.width / 2, f.height - 1), black);
      }
    }
    const std::string back = slurp(dir / "back.txt");
    EXPECT_EQ(back.rfind("frame=(720,1280) design=(700,1244) visible=(0.12,0,699.75,1244)\n", 0), 0u) << back;
  }
}

// The game in a real window made wide after the splash: Play, pressed at its
// new place on screen, opens the first level, which fits too.
TEST_F(PelmoraProgramTest, TheGameInAWidenedWindowPlays) {
  const std::string game = (dir / "game.txt").string();
  ASSERT_EQ(runGame("wait 2.5\nresize 1400 972\nwait 0.1\ntap 350 300\nwait 0.6\ndump " + game + "\n", "", inXvfb()), 0)
      << errors();
  const std::string tree = slurp(game);
  EXPECT_EQ(tree.rfind("frame=(1400,972) design=(700,1150) visible=(0,0,700,1150)\n", 0), 0u) << tree.substr(0, 80);
  EXPECT_NE(tree.find("\"Level 1\""), std::string::npos) << tree;
}

// The catalogue and the progress load while the splash shows: a level solved
// in one run is there in the next, as the main menu's Play opens the level
// selection (the current level is no longer 0) and its first pack page counts it.
TEST_F(PelmoraProgramTest, ProgressLoadedDuringTheSplashReachesTheScreens) {
  // Level index 3: its block in column 5 down three cells, then the cart out.
  ASSERT_EQ(runGame("wait 0.3\ndrag 600 775 600 475 0.5\nwait 0.2\ndrag 150 675 560 675 0.5\nwait 2.5\n",
                    "--headless --level 3"),
            0)
      << errors();
  const std::string quest = (dir / "quest.txt").string();
  ASSERT_EQ(runGame("wait 2.5\ntap 350 300\nwait 0.6\ndump " + quest + "\n", "--headless"), 0) << errors();
  const std::string tree = slurp(quest);
  EXPECT_NE(tree.find("QuestScene"), std::string::npos) << tree;
  EXPECT_NE(tree.find("\"0.01%\""), std::string::npos) << "one level of 10,000 completed:\n" << tree;
}

// Quitting while the splash's load still runs ends the program normally,
// whenever the quit comes: before the store is opened, while its key is
// derived, while the progress is read. The frames are so short that a few
// hundred thousand of them (the script's one second) take about as long as
// the load; their length moves the quit across it.
TEST_F(PelmoraProgramTest, QuittingDuringTheStartUpLoadEndsNormally) {
  for (const char* frame : {"0.00001", "0.000005", "0.000004", "0.000003", "0.0000025", "0.000002"}) {
    SCOPED_TRACE(frame);
    for (int run = 0; run < 2; ++run) {
      fs::remove_all(dataDir);
      EXPECT_EQ(runGame("wait 1\nquit\n", std::string("--headless --frame-time ") + frame + ":" + frame, "timeout 60 "),
                0)
          << errors();
    }
  }
}

// Drawing only the frames that changed leaves on screen what drawing every
// frame would show, at every moment of a level played through: tutorial
// pointers, the gold, the clock, a block snapping, the cart driving out, the
// result dialog, the slide to the next level, standing still. (Screenshots
// are taken away from the star bursts, whose particles are random.)
TEST_F(PelmoraProgramTest, DrawingOnlyChangedFramesShowsWhatDrawingEveryFrameShows) {
  const std::string script =
      "wait 0.25\nscreenshot s01.png\ntap 144 659\nwait 0.1\nscreenshot s02.png\ntap 334 349\nwait 0.2\n"
      "tap 444 699\nwait 0.5\nscreenshot s03.png\nwait 1.1\nscreenshot s04.png\nwait 0.35\nscreenshot s05.png\n"
      "drag 400 775 400 475 0.5\nscreenshot s06.png\nwait 0.3\ndrag 150 675 560 675 0.5\nwait 0.3\n"
      "screenshot s07.png\nwait 0.5\nscreenshot s08.png\nwait 3.0\nscreenshot s09.png\ntap 474 325\nwait 0.3\n"
      "screenshot s10.png\nwait 1.5\nscreenshot s11.png\nwait 2.3\nscreenshot s12.png\n";
  std::map<std::string, std::string> pictures[2];
  for (const bool every : {false, true}) {
    SCOPED_TRACE(every ? "every frame" : "changed frames");
    fs::remove_all(dataDir);
    fs::create_directories(dir / (every ? "every" : "changed"));
    const fs::path shots = dir / (every ? "every" : "changed");
    std::string local = script;
    for (size_t at = 0; (at = local.find("screenshot ", at)) != std::string::npos; at += 11)
      local.insert(at + 11, shots.string() + "/");
    ASSERT_EQ(runGame(local, std::string("--headless --level 0") + (every ? " --draw-every-frame" : "")), 0) << errors();
    for (const auto& entry : fs::directory_iterator(shots))
      pictures[every][entry.path().filename().string()] = slurp(entry.path());
    unsigned ran = 0, drawn = 0;
    const std::string out = output();
    const size_t line = out.find("pelmora: ");
    ASSERT_NE(line, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + line, "pelmora: %u frames run, %u drawn", &ran, &drawn), 2) << out;
    if (every) {
      EXPECT_EQ(drawn, ran);
    } else {
      EXPECT_LT(drawn, ran * 2 / 3) << "many frames of a level change nothing";
    }
  }
  ASSERT_EQ(pictures[0].size(), 12u);
  for (const auto& [name, bytes] : pictures[0]) EXPECT_TRUE(bytes == pictures[1][name]) << name << " differs";
}

// A file size limit (ulimit -f) below a picture's size: the write fails with
// "File too large" like any failed write, reported with the path, instead of
// the signal ending the program, and no part-file is left behind. In the
// shell's 512-byte blocks: 8 are less than the demonstration's picture, 64
// hold the game's new store but not its share picture.
TEST_F(PelmoraProgramTest, AFileSizeLimitFailsTheWriteWithAMessage) {
  const std::string limit = "ulimit -f 64; ";
  const std::string shot = (dir / "shot.png").string();
  EXPECT_EQ(run("wait 0.1\nscreenshot " + shot + "\n", "--headless", "ulimit -f 8; "), 1);
  EXPECT_NE(errors().find("line 2: screenshot: cannot write " + shot + ": File too large"), std::string::npos)
      << errors();
  EXPECT_EQ(runGame("wait 1\n", "--headless --level 3", limit), 1);
  EXPECT_NE(errors().find("cannot write " + (dataDir / "screen_share.png").string() + ": File too large"),
            std::string::npos)
      << errors();
  EXPECT_NE(errors().find("a screen capture was not written"), std::string::npos) << errors();
  for (const fs::path& folder : {dir, dataDir})
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
  EXPECT_FALSE(fs::exists(shot));
}

// Whether this machine lets the test mount file systems of its own (as
// root, in a mount namespace).
bool canMount() {
  return geteuid() == 0 && std::system("unshare -m sh -c 'mount -t tmpfs -o size=16k tmpfs /mnt' 2>/dev/null") == 0;
}

// Captures and dumps are written whole or not at all: a target that is a
// folder, an unwritable folder and a full disk each stop the script with
// the path and the reason, keep what was there, and leave no part-file.
TEST_F(PelmoraProgramTest, FilesThatCannotBeWrittenAreReportedAndNeverHalfWritten) {
  const fs::path folder = dir / "shot.png";
  fs::create_directories(folder / "inside");
  for (const char* command : {"screenshot", "dump"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(run(std::string("wait 0.1\n") + command + " " + folder.string() + "\n", "--headless"), 1);
    EXPECT_NE(errors().find("line 2: " + std::string(command) + ": cannot write " + folder.string() + ": Is a directory"),
              std::string::npos)
        << errors();
    EXPECT_TRUE(fs::is_directory(folder / "inside")) << "the folder is kept as it was";
  }
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();

  if (!canMount()) GTEST_SKIP() << "cannot mount a read-only or a full file system here; the folder case ran";
  // A read-only folder and a full one, mounted for the program alone.
  const fs::path ro = dir / "ro", full = dir / "full";
  fs::create_directories(ro);
  fs::create_directories(full);
  // The program runs in a mount namespace of its own, "sh -c SCRIPT env
  // PROGRAM ARGS…", which lists what the mounts hold once it has ended.
  const fs::path listing = dir / "listing.txt";
  const std::string mounts = "unshare -m sh -c \"mount -t tmpfs -o ro,size=64k tmpfs '" + ro.string() +
                             "' && mount -t tmpfs -o size=64k tmpfs '" + full.string() + "' && (dd if=/dev/zero of='" +
                             full.string() + "/filler' bs=1k count=100 2>/dev/null; true) && { \\\"\\$0\\\" " +
                             "\\\"\\$@\\\"; s=\\$?; ls -AR '" + ro.string() + "' '" + full.string() + "' > '" +
                             listing.string() + "'; exit \\$s; }\" env ";
  auto expectNoPartFile = [&] {
    const std::string listed = slurp(listing);
    EXPECT_NE(listed.find("filler"), std::string::npos) << "the mounts were listed: " << listed;
    EXPECT_EQ(listed.find(".part-"), std::string::npos) << listed;
    fs::remove(listing);
  };
  struct Case {
    const char* what;
    std::string script, reason;
  };
  const Case cases[] = {
      {"screenshot into a read-only folder", "screenshot " + (ro / "a.png").string(), "Read-only file system"},
      {"dump into a read-only folder", "dump " + (ro / "a.txt").string(), "Read-only file system"},
      {"screenshot onto a full disk", "screenshot " + (full / "a.png").string(), "No space left on device"},
      {"dump onto a full disk", "dump " + (full / "a.txt").string(), "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run("wait 0.1\n" + c.script + "\n", "--headless", mounts), 1);
    EXPECT_NE(errors().find(c.reason), std::string::npos) << errors();
    EXPECT_NE(errors().find("line 2:"), std::string::npos) << errors();
    expectNoPartFile();
  }
  // The game's own share picture: logged with its path, and the run fails.
  dataDir = full / "data";
  EXPECT_EQ(runGame("wait 1\n", "--headless --level 3", mounts), 1);
  EXPECT_NE(errors().find("cannot write " + (full / "data" / "screen_share.png").string()), std::string::npos)
      << errors();
  EXPECT_NE(errors().find("a screen capture was not written"), std::string::npos) << errors();
  expectNoPartFile();
}

}  // namespace
