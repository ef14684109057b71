/*
 * Forwards sound requests to one back end, which backend() opens on the first call that needs it
 * and hands the stored volumes. Closing it, through end() or a switch of back end, opens nothing
 * in its place until the next request. silent_ points into backend_, so the two are set and
 * cleared together.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/detail/mixer_audio.h"
#include "text/log.h"

namespace engine {

AudioEngine& AudioEngine::shared() {
  static AudioEngine engine;
  return engine;
}

AudioBackend& AudioEngine::backend() {
  if (backend_) return *backend_;
  if (!wantSilent_) {
    // A failed open leaves wantSilent_ false: the silent back end then serves until it is closed,
    // and after a plain end() the mixer is tried again.
    backend_ = MixerAudio::open();
    if (!backend_) logLine("AudioEngine", "sounds are silent");
  }
  if (!backend_) {
    auto silent = std::make_unique<SilentAudio>();
    silent_ = silent.get();
    backend_ = std::move(silent);
  }
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
  return *backend_;
}

void AudioEngine::end() {
  silent_ = nullptr;
  backend_.reset();
}

void AudioEngine::useSilentBackend() {
  end();
  wantSilent_ = true;
}

void AudioEngine::useMixerBackend() {
  end();
  wantSilent_ = false;
}

SilentAudio* AudioEngine::silent() {
  // Which back end is in use is settled only when one opens, so asking opens it first.
  backend();
  return silent_;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { backend().preloadMusic(path); }
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) { backend().playMusic(path, loop); }
void AudioEngine::stopBackgroundMusic() { backend().stopMusic(); }
void AudioEngine::pauseBackgroundMusic() { backend().pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend().resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Stored before backend() runs, so a back end that opens here starts with the new value and then
  // receives it again: 1.5 arrives as 1, twice.
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend().setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend().setEffectsVolume(effectsVolume_);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  return backend().playEffect(path, loop, pitch, std::clamp(pan, -1.0f, 1.0f), gain);
}

void AudioEngine::stopEffect(unsigned id) { backend().stopEffect(id); }
void AudioEngine::stopAllEffects() { backend().stopAllEffects(); }
void AudioEngine::preloadEffect(const std::string& path) { backend().preloadEffect(path); }
void AudioEngine::unloadEffect(const std::string& path) { backend().unloadEffect(path); }

}  // namespace engine
