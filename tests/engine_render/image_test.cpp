/*
 * Checks decodeImage, savePng and bleedIntoTransparent on bytes made in memory or files written to
 * the test folder. Headers that only claim a size show that the limit is applied before any pixels
 * are needed, while real files made by savePng and SDL2_image show that valid images still decode.
 */
#include "engine/render/image.h"
#include "text/file_source.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Highest byte first, as PNG and JPEG store numbers: bigEndian(4097, 2) gives 0x10 0x01.
std::string bigEndian(uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += char(value >> (8 * i) & 0xFF);
  return out;
}

// A PNG that is its header alone: the signature and an IHDR claiming the size.
std::string pngClaiming(uint32_t width, uint32_t height) {
  // The 13 is the IHDR data length: 4 for the width, 4 for the height and the 5 bytes after them.
  // Those 5 need an explicit length, or the string would end at their first zero byte. The
  // checksum is merely zeros.
  return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) + bigEndian(height, 4) +
         std::string("\x08\x06\0\0\0", 5) + bigEndian(0, 4);
}

// A JPEG that is its header alone: the start, an APP0 segment, and a start of frame claiming the size.
std::string jpegClaiming(uint16_t width, uint16_t height) {
  // A JPEG segment length counts its own two bytes: 16 is 2 + 14, and 17 is 2 + 1 + 2 + 2 + 10.
  // The frame header stores the height before the width.
  return std::string("\xFF\xD8\xFF\xE0", 4) + bigEndian(16, 2) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) +
         std::string("\xFF\xC0", 2) + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) + bigEndian(width, 2) +
         std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
}

// A real JPEG of a small grey image, as SDL2_image writes one.
std::string smallJpeg(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 128, 128, 128, 255));
  std::vector<char> buffer(1 << 16);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  const bool saved = IMG_SaveJPG_RW(surface, out, 0, 90) == 0;
  // The write position is the JPEG's length within the 64 KiB buffer. It must be read before
  // SDL_RWclose, which frees the stream.
  const Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return saved && size > 0 ? std::string(buffer.data(), size_t(size)) : std::string();
}

TEST(ImageTest, AClaimedSizeOverTheLimitIsRefusedBeforeDecoding) {
  // 4097 is one over the limit, tried on each side alone so that a check of one side or of the
  // area would not pass. 0xFFFFFFFF would turn into -1 in a signed 32-bit int and must still count
  // as too large.
  const std::string cases[] = {pngClaiming(30000, 30000), pngClaiming(16000, 16000), pngClaiming(4097, 1),
                               pngClaiming(1, 4097),      pngClaiming(0xFFFFFFFF, 1), jpegClaiming(30000, 30000),
                               jpegClaiming(4097, 16),    jpegClaiming(16, 4097)};
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, &error));
    EXPECT_NE(error.find("; at most 4096 a side are shown"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(decodeImage(pngClaiming(30000, 30000), &error));
  EXPECT_EQ(error, "the image claims 30000 x 30000 pixels; at most 4096 a side are shown");
}

TEST(ImageTest, PngAndJpegUpToTheLimitDecodeAndOtherFormatsAreRefused) {
  // One row of exactly the greatest width, four bytes a pixel: the limit itself is allowed.
  const std::vector<uint8_t> row(size_t(kMaxImageSide) * 4, 200);
  const std::string path = ::testing::TempDir() + "image_widest.png";
  ASSERT_TRUE(savePng(row.data(), kMaxImageSide, 1, path));
  const std::optional<Image> widest = decodeImage(readWholeFile(path).value_or(""));
  ASSERT_TRUE(widest);
  EXPECT_EQ(widest->width, kMaxImageSide);

  const std::string jpeg = smallJpeg(5, 3);
  ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
  const std::optional<Image> photo = decodeImage(jpeg);
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width, 5);
  EXPECT_EQ(photo->height, 3);

  // The last case is a real JPEG cut after 20 bytes, before its size can be read, and it gets the
  // same message as the foreign formats.
  for (const std::string& bytes : {std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0", 14), std::string("GIF89a\x01\0\x01\0", 10),
                                   jpeg.substr(0, 20)}) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, &error));
    EXPECT_EQ(error, "not a PNG or JPEG image, or its header is cut short");
  }
}

TEST(ImageTest, BadBytesGiveAClearError) {
  // Empty input, plain text, and a PNG signature with two bytes after it; here the message only
  // has to exist.
  for (const std::string& bytes : {std::string(), std::string("not an image"), std::string("\x89PNG\r\n\x1a\n\0\0", 10)}) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, &error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndAlpha) {
  // The blue pixel with alpha 0 and the one with alpha 6 would lose their colours if saving or
  // loading multiplied by alpha.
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
  // The second pixel takes red from its left and the third takes blue from its right, in place of
  // its own 9, 9, 9. Both keep alpha 0, so only the hidden colour changes.
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 128}));

  Image clear{2, 1, {1, 2, 3, 0, 4, 5, 6, 0}};  // nothing visible: nothing changes
  bleedIntoTransparent(clear);
  EXPECT_EQ(clear.rgba, (std::vector<uint8_t>{1, 2, 3, 0, 4, 5, 6, 0}));
  Image broken{3, 3, {1, 2, 3}};  // pixels missing: left alone
  bleedIntoTransparent(broken);
  EXPECT_EQ(broken.rgba.size(), 3u);
}

TEST(ImageTest, SavePngRefusesNothingAndUnwritablePaths) {
  // The pixel itself is valid, so in the last two calls only the path can be the reason for
  // refusal.
  const uint8_t pixel[4] = {0, 0, 0, 0};
  EXPECT_FALSE(savePng(nullptr, 1, 1, ::testing::TempDir() + "x.png"));
  EXPECT_FALSE(savePng(pixel, 1, 1, ""));
  EXPECT_FALSE(savePng(pixel, 1, 1, ::testing::TempDir() + "no/such/folder/x.png"));
}

}  // namespace
}  // namespace engine
