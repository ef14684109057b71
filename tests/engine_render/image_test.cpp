#include "engine/render/image.h"
#include "text/file_source.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

TEST(ImageTest, BadBytesGiveAClearError) {
  for (const std::string& bytes : {std::string(), std::string("not an image"), std::string("\x89PNG\r\n\x1a\n\0\0", 10)}) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, &error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndAlpha) {
  const uint8_t pixels[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                     9, 8, 7, 6, 255, 255, 255, 255, 0, 0, 0, 255};
  const std::string path = ::testing::TempDir() + "image_round_trip.png";
  ASSERT_TRUE(savePng(pixels, 3, 2, path));
  const std::optional<std::string> bytes = readWholeFile(path);
  ASSERT_TRUE(bytes) << path;
  const std::optional<Image> image = decodeImage(*bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, std::vector<uint8_t>(std::begin(pixels), std::end(pixels)));
}

TEST(ImageTest, TransparentPixelsNextToVisibleOnesTakeTheirColour) {
  // 4 × 1: red, transparent, transparent, half-transparent blue.
  Image image{4, 1, {255, 0, 0, 255, 0, 0, 0, 0, 9, 9, 9, 0, 0, 0, 255, 128}};
  bleedIntoTransparent(image);
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 128}));

  Image clear{2, 1, {1, 2, 3, 0, 4, 5, 6, 0}};  // nothing visible: nothing changes
  bleedIntoTransparent(clear);
  EXPECT_EQ(clear.rgba, (std::vector<uint8_t>{1, 2, 3, 0, 4, 5, 6, 0}));
  Image broken{3, 3, {1, 2, 3}};  // pixels missing: left alone
  bleedIntoTransparent(broken);
  EXPECT_EQ(broken.rgba.size(), 3u);
}

TEST(ImageTest, SavePngRefusesNothingAndUnwritablePaths) {
  const uint8_t pixel[4] = {0, 0, 0, 0};
  EXPECT_FALSE(savePng(nullptr, 1, 1, ::testing::TempDir() + "x.png"));
  EXPECT_FALSE(savePng(pixel, 1, 1, ""));
  EXPECT_FALSE(savePng(pixel, 1, 1, ::testing::TempDir() + "no/such/folder/x.png"));
}

}  // namespace
}  // namespace engine
