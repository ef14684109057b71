// The game's own sounds, from its archive, decoded by the mixer on the dummy driver.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "game_archive.h"

namespace {

using engine::AudioEngine;
using engine::FileService;

// The archive is mounted first, then the mixer backend plays each effect and the music from it.
// SDL reads SDL_AUDIODRIVER when it opens audio, so the dummy driver has to be named before
// useMixerBackend runs.
TEST(GameSoundsTest, EverySoundOfTheGamePlaysFromTheArchive) {
  FileService& files = FileService::shared();
  files.reset();
  files.setResourceRoot(kGameResourceRoot);
  files.addSearchPath("Data");
  ASSERT_TRUE(files.addZipResource("Resources.zip", kGameArchivePassword, true));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine& audio = AudioEngine::shared();
  audio.useMixerBackend();
  ASSERT_EQ(audio.silent(), nullptr);
  for (const char* sound : {"media/click.wav", "media/cart.wav", "media/solved.mp3", "media/coin_sound.mp3"}) {
    SCOPED_TRACE(sound);
    audio.playEffect(sound, true);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Mix_Playing(-1) counts the playing channels together, so the effect just checked must stop
    // before the next can again give exactly 1.
    audio.stopAllEffects();
  }
  audio.playBackgroundMusic("media/main_theme.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.end();
  unsetenv("SDL_AUDIODRIVER");
  files.reset();
}

}  // namespace
