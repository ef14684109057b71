// The audio engine: one background-music track and any number of sound effects.
// Sounds are file-service names, so entries of mounted archives play.
//
// Two back ends: SDL2_mixer, opened on the first call that needs it, and a silent
// one that records every call (SilentAudio). When no audio device can be opened
// (no sound card, CI) the engine logs it once and goes on silently, so callers never
// need to care. Volumes are clamped to 0..1 and kept by the engine (1 is the
// mixer's full volume); a back end receives both volumes when it opens, so the
// silent one's record starts with those two calls.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio.h"

namespace engine {

class AudioEngine {
 public:
  static AudioEngine& shared();

  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = false);
  void stopBackgroundMusic();  // keeps the track loaded
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying();
  void setBackgroundMusicVolume(float volume);
  float backgroundMusicVolume() const { return musicVolume_; }

  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  // A fresh id for every call; a sound that is missing logs and gets an id that stops nothing.
  unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);

  // Back end choice. Both close the current back end (stopping every sound) and keep the
  // volumes, which the next back end receives when it opens.
  void useSilentBackend();  // headless runs and tests
  void useMixerBackend();   // the default: the mixer, or silence when there is no device
  // The recording back end when it is the one in use (chosen or fallen back to), else null.
  SilentAudio* silent();
  void end();  // closes the back end, e.g. before the program shuts SDL down

 private:
  AudioEngine() = default;
  AudioBackend& backend();

  std::unique_ptr<AudioBackend> backend_;
  SilentAudio* silent_ = nullptr;  // backend_ when it is the silent one
  bool wantSilent_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace engine
