// Sounds and the star burst: the files are what their names say, and the particle
// description loads with the engine's own reader and describes a short burst.
#include <gtest/gtest.h>

#include "data_set_paths.h"
#include "engine/render/particle_config.h"
#include "tests/data/data_set.h"

namespace {

std::string staged(const std::string& entry) {
  return readWholeFile(std::string(kStageDir) + "/" + entry).value_or("");
}

// An MP3 starts with an ID3 tag or straight with a frame sync.
bool looksLikeMp3(const std::string& bytes) {
  if (bytes.compare(0, 3, "ID3") == 0) return true;
  return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

TEST(Sounds, EachIsOfItsFormat) {
  for (const char* wav : {"Data/media/click.wav", "Data/media/cart.wav"}) {
    const std::string bytes = staged(wav);
    ASSERT_GT(bytes.size(), 44u) << wav;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << wav;
    EXPECT_EQ(bytes.substr(8, 4), "WAVE") << wav;
  }
  for (const char* mp3 : {"Data/media/solved.mp3", "Data/media/coin_sound.mp3", "Data/media/main_theme.mp3"})
    EXPECT_TRUE(looksLikeMp3(staged(mp3))) << mp3;
}

std::optional<engine::ParticleConfig> starBurst(std::string* error) {
  const std::string text = readWholeFile(std::string(kStringsDir) + "/../particles/stars.plist").value_or("");
  return engine::parseParticleConfig(text, error);
}

TEST(Particles, StarBurstLoadsInTheEngine) {
  std::string error;
  EXPECT_TRUE(starBurst(&error)) << error;
}

// The burst sits behind a star that pops every 0.5 s: it must be a short burst in
// the accent gold that fades out and then removes itself, or bursts pile up.
TEST(Particles, StarBurstIsAShortGoldBurstThatEndsOnItsOwn) {
  const auto burst = starBurst(nullptr);
  ASSERT_TRUE(burst);
  EXPECT_GT(burst->duration, 0) << "a burst, not an endless emitter";
  EXPECT_LE(burst->duration + burst->life.mean + burst->life.variance, 0.8);
  EXPECT_TRUE(burst->autoRemove);
  EXPECT_GT(burst->startColor.mean[0], burst->startColor.mean[2]) << "gold: more red than blue";
  EXPECT_GT(burst->startColor.mean[3], 200) << "starts bright";
  EXPECT_EQ(burst->endColor.mean[3], 0) << "fades out";
}
}  // namespace
