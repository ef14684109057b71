/*
 * Puts the media folder in front of a name and hands it to the shared AudioEngine, keeping both
 * volumes and the looping track in file-level variables. PlayMusic sets or clears that track,
 * StopMusic clears it, and SetMusVol and ResumeMusic use it to bring the music back. The folder is
 * applied at each call, so set it before preloading or playing.
 */
#include "support/audio.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"

namespace {

float gSfxVolume = 1.0f;
float gMusicVolume = 0.6f;
std::string gMediaPath;
std::string gCurrentMusic;  // the looping track last started, "" when none
bool gCurrentMusicLoops = false;

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }

std::string mediaName(const char* name) { return gMediaPath + (name ? name : ""); }

// The music volume step of PlayMusic: a fresh start plays at the stored volume, unscaled.
void applyMusicVolume() {
  if (gMusicVolume <= 0.1f)
    audio().pauseBackgroundMusic();
  else
    audio().setBackgroundMusicVolume(gMusicVolume);
}

}  // namespace

void SetMediaPath(const char* folder) { gMediaPath = folder ? std::string(folder) + "/" : std::string(); }
std::string GetMediaPath() { return gMediaPath; }

void SetSfxVol(float volume) {
  gSfxVolume = volume;
  const float clamped = std::min(volume, 1.0f);
  if (clamped <= 0.05f)
    audio().stopAllEffects();
  else
    audio().setEffectsVolume(clamped);
}
float GetSfxVol() { return gSfxVolume; }

void SetMusVol(float volume) {
  const float engineVolume = std::min(volume * 0.6f, 0.6f);
  gMusicVolume = volume;
  audio().setBackgroundMusicVolume(engineVolume);
  if (gMusicVolume <= 0.05f)
    audio().pauseBackgroundMusic();
  else if (!gCurrentMusic.empty())
    audio().resumeBackgroundMusic();
}
float GetMusVol() { return gMusicVolume; }

unsigned PlayEffect(const char* name) {
  // Between 0.05 and 0.1 no new effect starts while those already playing go on: at 0.08 SetSfxVol
  // passes 0.08 to the engine, yet this returns kNoEffect.
  if (gSfxVolume <= 0.1f || !name) return kNoEffect;
  return audio().playEffect(mediaName(name), false, 1.0f, 0.0f, 1.0f);
}
void StopEffect(unsigned id) { audio().stopEffect(id); }
void PreloadEffect(const char* name) { audio().preloadEffect(mediaName(name)); }
void UnloadEffect(const char* name) { audio().unloadEffect(mediaName(name)); }

void PreloadSfx() {
  audio().setBackgroundMusicVolume(gMusicVolume);
  audio().setEffectsVolume(gSfxVolume);
}
void PreloadMusic(const char* name) { audio().preloadBackgroundMusic(mediaName(name)); }

void PlayMusic(const char* name, bool loop) {
  if (!name) return;
  // Comes before the same-track check, so asking again for the current track still renews its
  // volume.
  applyMusicVolume();
  if (gCurrentMusic == name) return;
  gCurrentMusic = loop ? name : "";
  gCurrentMusicLoops = loop;
  audio().playBackgroundMusic(mediaName(name), loop);
}

void ResumeMusic() {
  if (audio().isBackgroundMusicPlaying()) return;
  if (gCurrentMusic.empty() || !gCurrentMusicLoops) return;
  audio().stopBackgroundMusic();
  applyMusicVolume();
  // Goes to the engine directly, because PlayMusic would return early on the remembered name.
  audio().playBackgroundMusic(mediaName(gCurrentMusic.c_str()), true);
}

void StopMusic() {
  // Forgetting the name lets PlayMusic start the same track again and keeps SetMusVol from
  // resuming it.
  gCurrentMusic.clear();
  audio().stopBackgroundMusic();
}
