// The audio helpers against the silent back end, which records what the engine was asked.
#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "support/audio.h"
#include "tests/game/game_fixture.h"

// Checks the audio helpers by comparing two things after each call: the volumes the engine holds
// and the list of calls the back end recorded. The engine is shared, so SetUp first stops the
// music and puts both volumes to 1, and clears the record last, so that these resets are not
// counted. Tests clear the record again wherever a count must start from zero.
class Audio : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StopMusic();
    SetSfxVol(1);
    SetMusVol(1);
    audio().clearCalls();
  }
  int count(const char* op) {
    const auto& calls = audio().calls();
    return int(std::count_if(calls.begin(), calls.end(), [op](const engine::AudioCall& c) { return c.op == op; }));
  }
  engine::AudioEngine& engineAudio() { return engine::AudioEngine::shared(); }
};

TEST_F(Audio, EffectsFollowTheEffectsVolume) {
  struct Case {
    float volume;
    float stored, engineVolume;  // what the engine holds afterwards
    bool plays;
  };
  // The rows depend on their order. Volume 0 leaves the engine's volume alone, so the last row
  // finds the 0.08 that the row before it set. A volume of 2.5 is stored as given but reaches the
  // engine as 1.
  const Case cases[] = {
      {1, 1, 1, true},   {0.5f, 0.5f, 0.5f, true}, {2.5f, 2.5f, 1, true},
      {0.08f, 0.08f, 0.08f, false},  // the engine gets it, yet nothing plays
      {0, 0, 0.08f, false},           // at 0.05 or below the engine's volume stays, effects stop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    SetSfxVol(c.volume);
    EXPECT_FLOAT_EQ(GetSfxVol(), c.stored);
    EXPECT_FLOAT_EQ(engineAudio().effectsVolume(), c.engineVolume);
    // Drops the calls of the earlier rows and of the volume change, so the count below covers one
    // PlayEffect.
    audio().clearCalls();
    const unsigned id = PlayEffect("click.wav");
    EXPECT_EQ(count("playEffect"), c.plays ? 1 : 0);
    EXPECT_EQ(id == kNoEffect, !c.plays);
    if (c.plays) {
      EXPECT_EQ(audio().calls().back().path, "media/click.wav");
      EXPECT_FALSE(audio().calls().back().loop);
    }
  }
}

TEST_F(Audio, SilencingStopsPlayingEffects) {
  const unsigned id = PlayEffect("click.wav");
  ASSERT_NE(id, kNoEffect);
  SetSfxVol(0);
  // Effects already running are cut off at once, not merely kept from starting anew.
  EXPECT_EQ(count("stopAllEffects"), 1);
  EXPECT_EQ(PlayEffect(nullptr), kNoEffect);
}

TEST_F(Audio, MusicVolumeIsScaledAndCapped) {
  const struct {
    float volume, engineVolume;
  } cases[] = {{1, 0.6f}, {0.5f, 0.3f}, {3, 0.6f}, {0, 0}};
  for (const auto& c : cases) {
    SetMusVol(c.volume);
    EXPECT_FLOAT_EQ(GetMusVol(), c.volume);
    EXPECT_FLOAT_EQ(engineAudio().backgroundMusicVolume(), c.engineVolume) << c.volume;
  }
}

TEST_F(Audio, ALoopingTrackStartsOnceAndAOneShotEveryTime) {
  PlayMusic("main_theme.mp3", true);
  // The same looping track is already playing, so the second call must leave it running and not
  // start it from the beginning.
  PlayMusic("main_theme.mp3", true);
  EXPECT_EQ(count("playBackgroundMusic"), 1);
  EXPECT_FLOAT_EQ(engineAudio().backgroundMusicVolume(), 1) << "a fresh start plays at the stored volume, unscaled";
  EXPECT_EQ(audio().musicPath(), "media/main_theme.mp3");

  StopMusic();
  audio().clearCalls();
  PlayMusic("solved.mp3", false);
  PlayMusic("solved.mp3", false);
  EXPECT_EQ(count("playBackgroundMusic"), 2);
}

TEST_F(Audio, TheLoopingTrackComesBackAfterTheSoundReturns) {
  PlayMusic("main_theme.mp3", true);
  // Volume 0 pauses the track and does not stop it, so its position survives until the volume
  // rises.
  SetMusVol(0);
  EXPECT_TRUE(audio().isMusicPaused());
  SetMusVol(1);
  EXPECT_FALSE(audio().isMusicPaused());
  EXPECT_TRUE(engineAudio().isBackgroundMusicPlaying());
  EXPECT_EQ(count("playBackgroundMusic"), 1) << "resumed where it was, not restarted";

  // ResumeMusic restarts only a remembered looping track that stopped playing.
  ResumeMusic();
  EXPECT_EQ(count("playBackgroundMusic"), 1);
  // Stopping through the engine bypasses StopMusic, so the helpers still remember the track and
  // ResumeMusic has something to restart.
  engineAudio().stopBackgroundMusic();
  ResumeMusic();
  EXPECT_EQ(count("playBackgroundMusic"), 2);
  EXPECT_TRUE(audio().calls().back().loop);

  StopMusic();
  ResumeMusic();
  EXPECT_EQ(count("playBackgroundMusic"), 2) << "nothing remembered after StopMusic";
}

TEST_F(Audio, MediaPathPrefixesEveryName) {
  SetMediaPath("sfx");
  // A missing slash is added at the end, so names can be appended directly; a null path becomes
  // empty, without a slash.
  EXPECT_EQ(GetMediaPath(), "sfx/");
  PreloadEffect("click.wav");
  EXPECT_EQ(audio().calls().back().path, "sfx/click.wav");
  SetMediaPath(nullptr);
  EXPECT_EQ(GetMediaPath(), "");
  // The path outlives the test, so the usual one is put back.
  SetMediaPath("media");
}
