// What the audio engine asks of a back end. Paths are file-service names; volumes
// arrive already clamped to 0..1. A sound that cannot be found or decoded is
// logged and changes nothing; its effect id stops nothing.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void preloadMusic(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;  // the track stays loaded
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual bool isMusicPlaying() = 0;  // false while paused or stopped
  virtual void setMusicVolume(float volume) = 0;

  virtual void setEffectsVolume(float volume) = 0;
  // The id is fresh for every call (also when nothing plays).
  virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace engine
