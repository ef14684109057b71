// The SDL2_mixer back end. Sound files are read whole through the file service (so
// archive entries play); the music's bytes stay alive while its stream is open,
// because the mixer decodes music as it plays. Effects are decoded once into
// chunks cached by path; each play gets a fresh id, tied to the channel it took
// until another effect takes that channel.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudio : public AudioBackend {
 public:
  // Null (and the audio subsystem closed again) when no audio device can be opened.
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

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
  struct Channel {
    unsigned id = 0;
    float gain = 1;
  };
  MixerAudio() = default;
  bool loadMusic(const std::string& path);
  void freeMusic();
  Mix_Chunk* chunkFor(const std::string& path);
  void applyVolume(int channel);

  std::string musicPath_;
  std::string musicBytes_;  // read by the mixer while the track plays
  _Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Channel> channels_;
  float effectsVolume_ = 1;
  unsigned lastId_ = 0;
};

}  // namespace engine
