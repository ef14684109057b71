// The SDL2_mixer back end, run on SDL's dummy audio driver (no sound card needed),
// and the fall-back to silence when no device opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "tests/engine_audio/wav_fixture.h"
#include "tests/engine_files/temp_tree.h"

namespace {

using engine::AudioEngine;
using engine::FileService;

// Gives each test the mixer back end on the dummy driver and a fresh folder with two good sounds
// and one broken one. AudioEngine and FileService are shared by the whole process, so TearDown
// must put both back for the next test.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileService::shared().reset();
    FileService::shared().setResourceRoot(tree.path());
    tree.write("media/click.wav", testing_audio::wavTone(0.5));
    tree.write("media/theme.wav", testing_audio::wavTone(1.0));
    // Starts with the RIFF mark but has no valid chunks, so the file is found and fails only when
    // it is decoded.
    tree.write("media/broken.wav", "RIFF but not really a wave file");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.useMixerBackend();
    // The engine keeps its volumes when the back end changes, so a test that ends on volume 0, as
    // the volume test below does, would otherwise leave the next one silent.
    audio.setBackgroundMusicVolume(1);
    audio.setEffectsVolume(1);
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_EQ(audio.silent(), nullptr) << "the mixer did not open on the dummy driver";
  }
  void TearDown() override {
    audio.end();
    unsetenv("SDL_AUDIODRIVER");
    FileService::shared().reset();
  }

  // As a member, the folder outlives TearDown, so the files are still there while the engine shuts
  // down.
  testing_files::TempTree tree;
  AudioEngine& audio = AudioEngine::shared();
};

TEST_F(MixerAudioTest, MusicPlaysPausesResumesAndStopsKeepingItsData) {
  // Looping keeps the one-second track from ending by itself between the checks.
  audio.playBackgroundMusic("media/theme.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // The track stays loaded: it plays again although its file is gone.
  std::filesystem::remove(tree.path("media/theme.wav"));
  audio.playBackgroundMusic("media/theme.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, MusicPlaysFromAnArchiveEntry) {
  tree.write("staging/Data/media/main_theme.wav", testing_audio::wavTone(1.0));
  // The command changes into the staging folder first, so the entry is named
  // Data/media/main_theme.wav and not by its full temporary path.
  ASSERT_EQ(std::system(("cd '" + tree.path("staging") + "' && zip -q -r -P 'Zx9!Cv8@Bn7#' '" +
                         tree.path("Resources.zip") + "' Data")
                            .c_str()),
            0);
  // With this search path the name media/main_theme.wav leads to the entry
  // Data/media/main_theme.wav.
  FileService::shared().addSearchPath("Data");
  ASSERT_TRUE(FileService::shared().addZipResource("Resources.zip", "Zx9!Cv8@Bn7#", true));
  std::filesystem::remove_all(tree.path("staging"));
  audio.playBackgroundMusic("media/main_theme.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, MissingOrUndecodableMusicStartsNothing) {
  // The first name does not resolve and the second resolves but does not decode; both must leave a
  // log line that names the file.
  for (const char* path : {"media/none.wav", "media/broken.wav"}) {
    SCOPED_TRACE(path);
    testing_files::logLines().clear();
    audio.playBackgroundMusic(path, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(testing_files::allLogText().find(path), std::string::npos);
  }
}

TEST_F(MixerAudioTest, VolumesMapOntoTheMixerScale) {
  struct Case {
    float given;
    int mixer;
  };
  audio.playBackgroundMusic("media/theme.wav", true);
  // The scale ends at 128, so 0.5 gives 64. 0.6 gives 76.8, which must be rounded to 77, as
  // cutting it off would give 76. Values outside 0 to 1 are clamped, so 3.0 gives 128 and -1.0
  // gives 0.
  for (const Case c : {Case{1.0f, MIX_MAX_VOLUME}, Case{0.5f, 64}, Case{0.6f, 77}, Case{3.0f, MIX_MAX_VOLUME},
                       Case{-1.0f, 0}}) {
    SCOPED_TRACE(c.given);
    audio.setBackgroundMusicVolume(c.given);
    audio.setEffectsVolume(c.given);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
    EXPECT_EQ(Mix_Volume(-1, -1), c.mixer);  // the average over all channels
  }
}

TEST_F(MixerAudioTest, EffectIdsStopOnlyTheirOwnSound) {
  // Both plays loop, so the half-second click cannot end by itself and disturb the counts.
  const unsigned first = audio.playEffect("media/click.wav", true);
  const unsigned second = audio.playEffect("media/click.wav", true);
  // Plays that fail still return ids, different from each other, and stopping them must not touch
  // the two sounds that are running.
  const unsigned missing = audio.playEffect("media/none.wav", true);
  const unsigned broken = audio.playEffect("media/broken.wav", true);
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_NE(first, second);
  EXPECT_NE(missing, broken);
  audio.stopEffect(missing);
  audio.stopEffect(broken);
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.stopEffect(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // Stopping the same id again does nothing; it must not reach the second sound.
  audio.stopEffect(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);

  audio.preloadEffect("media/click.wav");
  audio.playEffect("media/click.wav", true, 1, 0.5f, 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // Unloading also stops the looping sound, since a channel must not go on playing data that has
  // been released.
  audio.unloadEffect("media/click.wav");
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Unloaded effects load again on the next play.
  audio.playEffect("media/click.wav", true);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

// Does not use the fixture, whose SetUp insists that the mixer opens.
TEST(MixerFallbackTest, WithoutAnAudioDeviceSoundsAreSilent) {
  AudioEngine& audio = AudioEngine::shared();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio.useMixerBackend();
  engine::SilentAudio* silent = audio.silent();
  // Unset before the assertion, which may leave the test early and would then pass the unusable
  // driver name on to later tests.
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(silent, nullptr);
  audio.playEffect("media/click.wav");
  // Only the operation is compared, so it does not matter whether the file can be found.
  EXPECT_EQ(silent->calls().back().op, "playEffect");
  audio.end();
}

}  // namespace
