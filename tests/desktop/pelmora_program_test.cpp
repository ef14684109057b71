// Runs the `pelmora` program itself on the engine's demonstration scene:
// headless and in a real window under Xvfb, driven by --script, and checks
// what it wrote.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/geometry.h"
#include "engine/render/image.h"
#include "text/file_source.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) { return readWholeFile(path.string()).value_or(""); }

class PelmoraProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("pelmora_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  // Runs the program with a script; the exit status (or -1 when it did not exit).
  int run(const std::string& script, const std::string& extra, const std::string& prefix = "") {
    std::ofstream(dir / "run.script") << script;
    const std::string command = prefix + "'" PELMORA_PROGRAM "' --demo --size 720x1280 --resources '" PELMORA_TEST_RESOURCES
                                "' --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "run.script").string() +
                                "' " + extra + " > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string errors() const { return slurp(dir / "err.txt"); }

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

  fs::path dir;
};

TEST_F(PelmoraProgramTest, HeadlessScriptTapsDumpsAndTakesAScreenshot) {
  const std::string script = "wait 0.5\ntap 350 844\ndump " + (dir / "tree.txt").string() + "\nscreenshot " +
                             (dir / "shot.png").string() + "\n";
  ASSERT_EQ(run(script, "--headless"), 0) << errors();
  const std::string tree = slurp(dir / "tree.txt");
  EXPECT_EQ(tree.rfind("Scene tag=-1 z=0 pos=(0,0) size=(700,1244)", 0), 0u) << tree;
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

TEST_F(PelmoraProgramTest, RealWindowUnderXvfbTakesAScreenshot) {
  const std::string script = "wait 0.5\nscreenshot " + (dir / "window.png").string() + "\n";
  // In the sanitizer build: the window's GL driver and D-Bus keep memory past
  // the end, some of it in a driver already unloaded, where no suppression
  // can name it. The headless runs check the program's own memory.
  const std::string noLeakCheck = "LSAN_OPTIONS=detect_leaks=0 ";
  ASSERT_EQ(run(script, "", noLeakCheck + "'" PELMORA_XVFB_RUN "' -a -s '-screen 0 1280x1400x24' "), 0) << errors();
  expectDemoFrame(dir / "window.png");
}

}  // namespace
