// The back end for headless runs and tests: plays nothing, records every call in
// order, and keeps the state a player would have, so that "is the music playing"
// answers as it would with sound. It has no clock: a track or a looping effect
// goes on until it is stopped. Files are looked up through the file service, so a
// missing sound behaves as with the mixer (logged, nothing starts).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioCall {
  std::string op;    // the AudioEngine method name, e.g. "playEffect"
  std::string path;  // "" for calls without one
  bool loop = false;
  float volume = 0;  // for the two volume calls
  float pitch = 1, pan = 0, gain = 1;
  unsigned id = 0;    // the effect id returned or passed
  bool found = true;  // false when the sound file was not found
};

class SilentAudio : public AudioBackend {
 public:
  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  const std::string& musicPath() const { return music_; }  // the loaded track, "" for none
  bool isMusicPaused() const { return paused_; }
  bool isEffectPlaying(unsigned id) const { return playing_.count(id) > 0; }

  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() override;
  void setMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;
  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;

 private:
  AudioCall& record(const char* op, const std::string& path = "");
  bool exists(AudioCall& call);

  std::vector<AudioCall> calls_;
  std::string music_;
  bool started_ = false, paused_ = false;
  std::map<unsigned, std::string> playing_;  // effect id -> path
  unsigned lastId_ = 0;
};

}  // namespace engine
