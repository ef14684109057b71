/*
 * Plays nothing, but appends requests to calls_ and keeps just enough state to tell what would be
 * playing. No time passes here: a track or effect counts as playing until a later call ends it,
 * even when it does not loop. Files are still looked up, so a missing sound is logged and marked
 * in its record.
 */
#include "engine/audio/silent_audio.h"

#include "engine/files/file_service.h"
#include "text/log.h"

namespace engine {

AudioCall& SilentAudio::record(const char* op, const std::string& path) {
  AudioCall& call = calls_.emplace_back();
  call.op = op;
  call.path = path;
  return call;
}

bool SilentAudio::exists(AudioCall& call) {
  call.found = FileService::shared().isFileExist(call.path);
  if (!call.found) logLine("AudioEngine", "sound not found: \"" + call.path + "\"");
  return call.found;
}

void SilentAudio::preloadMusic(const std::string& path) {
  // The lookup comes first so that the record gets its found flag even for the current track.
  // Another track, when found, replaces the current one and ends its playback.
  if (!exists(record("preloadBackgroundMusic", path)) || path == music_) return;
  music_ = path;
  started_ = paused_ = false;
}

void SilentAudio::playMusic(const std::string& path, bool loop) {
  AudioCall& call = record("playBackgroundMusic", path);
  call.loop = loop;
  if (!exists(call)) return;
  music_ = path;
  started_ = true;
  paused_ = false;
}

void SilentAudio::stopMusic() {
  record("stopBackgroundMusic");
  started_ = paused_ = false;
}

void SilentAudio::pauseMusic() {
  record("pauseBackgroundMusic");
  // Pausing with nothing started leaves paused_ false.
  paused_ = started_;
}

void SilentAudio::resumeMusic() {
  record("resumeBackgroundMusic");
  paused_ = false;
}

bool SilentAudio::isMusicPlaying() { return started_ && !paused_; }

void SilentAudio::setMusicVolume(float volume) { record("setBackgroundMusicVolume").volume = volume; }

void SilentAudio::setEffectsVolume(float volume) { record("setEffectsVolume").volume = volume; }

unsigned SilentAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  AudioCall& call = record("playEffect", path);
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  // Numbered before the lookup, so a missing sound uses up an id too but never enters playing_.
  call.id = ++lastId_;
  if (exists(call)) playing_[call.id] = path;
  return call.id;
}

void SilentAudio::stopEffect(unsigned id) {
  record("stopEffect").id = id;
  playing_.erase(id);
}

void SilentAudio::stopAllEffects() {
  record("stopAllEffects");
  playing_.clear();
}

void SilentAudio::preloadEffect(const std::string& path) { exists(record("preloadEffect", path)); }

void SilentAudio::unloadEffect(const std::string& path) {
  record("unloadEffect", path);
  // Several ids can share the path; all of them go.
  std::erase_if(playing_, [&](const auto& effect) { return effect.second == path; });
}

}  // namespace engine
