// Every loader reads through the file service, so the images, the font and
// the particle file of the game's encrypted archive are found, and an entry
// hides a loose file of the same name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/file_service.h"
#include "engine/render/capture.h"
#include "engine/render/label.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_raster.h"
#include "node_fixture.h"
#include "tests/common/temp_folder.h"
#include "text/file_source.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class ArchiveLoadingTest : public NodePixelTest {
 protected:
  void SetUp() override {
    NodePixelTest::SetUp();
    // A folder of this run's own: ctest runs the tests side by side, and other
    // builds on the machine run the same ones.
    root = temp.path();
    fs::create_directories(root / "stage" / "Data");
    fs::create_directories(root / "stage" / "fonts");
    fs::create_directories(root / "res" / "Data");
    FileService::shared().reset();
  }
  void TearDown() override {
    FileService::shared().reset();
    closeAllFonts();
    NodePixelTest::TearDown();
  }

  TempFolder temp;
  fs::path root;
};

TEST_F(ArchiveLoadingTest, SpritesLabelsAndParticlesComeFromTheArchive) {
  const fs::path stage = root / "stage";
  const std::string red = writeImage("archived_red.png", 6, 4, [](int, int) { return Color4B{255, 0, 0, 255}; });
  const std::string blue = writeImage("loose_blue.png", 3, 3, [](int, int) { return Color4B{0, 0, 255, 255}; });
  fs::copy_file(red, stage / "Data" / "block.png");
  fs::copy_file(PELMORA_TEST_FONT, stage / "fonts" / "tc.ttf");
  std::ofstream(stage / "Data" / "stars.plist") << R"({"duration": 0.1, "emissionRate": 100})";
  fs::copy_file(blue, root / "res" / "Data" / "block.png");  // hidden by the entry
  const std::string zip = "cd '" + stage.string() + "' && zip -q -r -P s3cret '" + (root / "res" / "Resources.zip").string() +
                          "' Data fonts";
  ASSERT_EQ(std::system(zip.c_str()), 0);

  FileService& files = FileService::shared();
  files.setResourceRoot((root / "res").string());
  files.addSearchPath("Data");
  ASSERT_TRUE(files.addZipResource("Resources.zip", "s3cret", true));

  Sprite* sprite = Sprite::create("block.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(6, 4));  // the archived image, not the loose one
  EXPECT_NE(Label::createWithTTF("關卡 12", "fonts/tc.ttf", 30), nullptr);
  ParticleSystem* stars = ParticleSystem::create("stars.plist");
  ASSERT_NE(stars, nullptr);
  EXPECT_FLOAT_EQ(stars->config().emissionRate, 100);
}

TEST_F(ArchiveLoadingTest, CaptureGoesToTheWritableFolder) {
  const fs::path writable = root / "save";
  fs::create_directories(writable);
  FileService::shared().setWritablePath(writable.string());
  captureScreen("screen_share.png");
  finish();
  EXPECT_TRUE(fs::exists(writable / "screen_share.png"));
}

TEST(GameParticleFileTest, TheGamesStarBurstIsAValidDescription) {
  const std::optional<std::string> text = readWholeFile(PELMORA_GAME_STARS);
  ASSERT_TRUE(text) << PELMORA_GAME_STARS;
  std::string error;
  const auto config = parseParticleConfig(*text, &error);
  ASSERT_TRUE(config) << error;
  EXPECT_GE(config->duration, 0);  // a burst, not an endless stream
  EXPECT_TRUE(config->autoRemove);
}

}  // namespace
}  // namespace engine::testing
