// The silent back end: what it records and the player state it keeps.
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "tests/engine_audio/wav_fixture.h"
#include "tests/engine_files/temp_tree.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::FileService;
using engine::SilentAudio;

// Runs the engine on its recording back end, with real files in a temporary folder, because even
// this back end looks sounds up and notes whether they were found. The engine and file service are
// shared, so each test starts from a reset and ends with one.
class SilentAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileService::shared().reset();
    FileService::shared().setResourceRoot(tree.path());
    // The files with mp3 names hold WAV data too; the tests need the names to resolve, not the
    // format to match.
    for (const char* name : {"media/click.wav", "media/cart.wav", "media/main_theme.mp3", "media/solved.mp3"}) {
      tree.write(name, testing_audio::wavTone(0.1));
    }
    audio.useSilentBackend();
    // Volumes survive a change of back end, so they are set back to full here in case an earlier
    // test changed them.
    audio.setBackgroundMusicVolume(1);
    audio.setEffectsVolume(1);
    // Belongs to the back end chosen above. A test that chooses a back end again has to ask
    // silent() anew and not use this pointer.
    recorder = audio.silent();
    ASSERT_NE(recorder, nullptr);
    // The setup's own volume calls are recorded as well; dropping them makes index 0 the first
    // call of the test.
    recorder->clearCalls();
  }
  void TearDown() override {
    audio.end();
    FileService::shared().reset();
  }

  testing_files::TempTree tree;
  AudioEngine& audio = AudioEngine::shared();
  SilentAudio* recorder = nullptr;
};

TEST_F(SilentAudioTest, RecordsEveryCallWithItsArguments) {
  audio.playBackgroundMusic("media/main_theme.mp3", true);
  // Pitch, pan and gain all differ, so arguments passed on in the wrong order would show up below.
  const unsigned id = audio.playEffect("media/click.wav", false, 1.5f, -0.25f, 0.5f);
  audio.stopEffect(id);
  audio.setEffectsVolume(0.3f);
  audio.pauseBackgroundMusic();
  const std::vector<AudioCall>& calls = recorder->calls();
  // Has to stop the test on failure, because the lines below index the list up to 4.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, "playBackgroundMusic");
  EXPECT_EQ(calls[0].path, "media/main_theme.mp3");
  EXPECT_TRUE(calls[0].loop);
  EXPECT_EQ(calls[1].op, "playEffect");
  EXPECT_EQ(calls[1].path, "media/click.wav");
  EXPECT_FALSE(calls[1].loop);
  EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
  EXPECT_FLOAT_EQ(calls[1].pan, -0.25f);
  EXPECT_FLOAT_EQ(calls[1].gain, 0.5f);
  EXPECT_EQ(calls[1].id, id);
  EXPECT_EQ(calls[2].op, "stopEffect");
  EXPECT_EQ(calls[2].id, id);
  EXPECT_EQ(calls[3].op, "setEffectsVolume");
  EXPECT_FLOAT_EQ(calls[3].volume, 0.3f);
  EXPECT_EQ(calls[4].op, "pauseBackgroundMusic");
}

TEST_F(SilentAudioTest, VolumesAreClampedAndKept) {
  struct Case {
    float given, kept;
  };
  // Values above 1 become 1 and values below 0 become 0, so 2.5 is kept as 1.0 and -0.5 as 0.0.
  // The limit 0 itself is a valid volume.
  for (const Case c : {Case{0.6f, 0.6f}, Case{2.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.given);
    // Cleared on each pass, so the list holds exactly this pass's two calls, music at 0 and
    // effects at 1.
    recorder->clearCalls();
    audio.setBackgroundMusicVolume(c.given);
    audio.setEffectsVolume(c.given);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), c.kept);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), c.kept);
    ASSERT_EQ(recorder->calls().size(), 2u);
    // The recorded value is the clamped one, so the back end is never handed the raw 2.5 or -0.5.
    EXPECT_FLOAT_EQ(recorder->calls()[0].volume, c.kept);
    EXPECT_FLOAT_EQ(recorder->calls()[1].volume, c.kept);
  }
}

TEST_F(SilentAudioTest, VolumesCarryOverToTheNextBackend) {
  audio.setBackgroundMusicVolume(0.25f);
  audio.setEffectsVolume(0.75f);
  // A newly chosen back end is told the kept volumes at once, music first. These are its first two
  // calls, though the test sets nothing after the switch.
  audio.useSilentBackend();
  const std::vector<AudioCall>& calls = audio.silent()->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].op, "setBackgroundMusicVolume");
  EXPECT_FLOAT_EQ(calls[0].volume, 0.25f);
  EXPECT_EQ(calls[1].op, "setEffectsVolume");
  EXPECT_FLOAT_EQ(calls[1].volume, 0.75f);
}

TEST_F(SilentAudioTest, MusicStateFollowsPlayPauseResumeAndStop) {
  struct Step {
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
    void (*act)(AudioEngine&);
    bool playing;
    const char* what;
  };
  // The steps run on one engine, each from the state the last one left, so their order matters.
  // Resume, for example, gives false after a preload, true after a pause and false again after a
  // stop.
  const Step steps[] = {
      {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, false, "pause with nothing loaded"},
      {[](AudioEngine& a) { a.preloadBackgroundMusic("media/main_theme.mp3"); }, false, "preload"},
      {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, false, "resume of a track never started"},
      {[](AudioEngine& a) { a.playBackgroundMusic("media/main_theme.mp3", true); }, true, "play"},
      {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, false, "pause"},
      {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, true, "resume"},
      {[](AudioEngine& a) { a.stopBackgroundMusic(); }, false, "stop"},
      {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, false, "resume after stop"},
      {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, false, "pause after stop"},
      {[](AudioEngine& a) { a.playBackgroundMusic("media/solved.mp3", false); }, true, "play another track"},
      {[](AudioEngine& a) { a.playBackgroundMusic("media/none.mp3", true); }, true, "a missing track changes nothing"},
  };
  for (const Step& step : steps) {
    step.act(audio);
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.playing) << step.what;
  }
  // The last step asked for a track that does not exist, so the track before it is still the
  // current one and still playing.
  EXPECT_EQ(recorder->musicPath(), "media/solved.mp3");
  // The failed request is recorded all the same, marked as not found.
  EXPECT_FALSE(recorder->calls().back().found);
}

TEST_F(SilentAudioTest, EffectIdsAreFreshAndStopOnlyTheirOwnSound) {
  const unsigned click = audio.playEffect("media/click.wav", true);
  const unsigned cart = audio.playEffect("media/cart.wav", true);
  // Plays the same file as the first effect, to show that an id stands for one play and not for
  // one file.
  const unsigned again = audio.playEffect("media/click.wav");
  // A missing sound gets an id of its own too, so a caller can pass it to stopEffect without
  // stopping another sound.
  const unsigned missing = audio.playEffect("media/none.wav");
  EXPECT_NE(click, cart);
  EXPECT_NE(cart, again);
  EXPECT_NE(again, missing);
  EXPECT_NE(click, missing);
  EXPECT_FALSE(recorder->isEffectPlaying(missing));
  EXPECT_FALSE(recorder->calls().back().found);

  audio.stopEffect(missing);
  audio.stopEffect(cart);
  EXPECT_TRUE(recorder->isEffectPlaying(click));
  EXPECT_FALSE(recorder->isEffectPlaying(cart));
  EXPECT_TRUE(recorder->isEffectPlaying(again));

  // Unloading goes by file, so it ends both plays of the click, the looping one and the single
  // one, although their ids differ.
  audio.unloadEffect("media/click.wav");
  EXPECT_FALSE(recorder->isEffectPlaying(click));
  EXPECT_FALSE(recorder->isEffectPlaying(again));

  const unsigned last = audio.playEffect("media/cart.wav");
  audio.stopAllEffects();
  EXPECT_FALSE(recorder->isEffectPlaying(last));
}

TEST_F(SilentAudioTest, SoundsAreFoundThroughTheFileService) {
  tree.write("Data/media/coin_sound.mp3", testing_audio::wavTone(0.1));
  FileService::shared().addSearchPath("Data");
  audio.preloadEffect("media/coin_sound.mp3");
  // The search path leads to Data, not to Data/media, and subfolders are not searched, so the bare
  // name is not found and gets a log line.
  audio.preloadEffect("coin_sound.mp3");
  ASSERT_EQ(recorder->calls().size(), 2u);
  EXPECT_TRUE(recorder->calls()[0].found);
  EXPECT_FALSE(recorder->calls()[1].found);
  EXPECT_NE(testing_files::allLogText().find("coin_sound.mp3"), std::string::npos);
}

}  // namespace
