/*
 * Plays sounds through SDL2_mixer. open() brings up the audio subsystem and the device, and the
 * destructor takes them down in reverse. Music goes through loadMusic, which holds one track at a
 * time; effects go through chunkFor, which fills the path cache, and then onto a free channel.
 * channels_ runs parallel to the mixer's channels and remembers the id and gain last given to
 * each, so that a stop finds its channel and a volume change can be worked out anew.
 */
#include "engine/audio/detail/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/files/file_service.h"
#include "text/log.h"

namespace engine {

static constexpr const char* kTag = "AudioEngine";
static constexpr int kChannels = 16;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp matters for effects, whose volume is
// multiplied by a gain that may exceed 1: 0.5 times 3 is 1.5 and becomes 128.
static int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

static std::optional<std::string> soundBytes(const std::string& path) {
  std::optional<std::string> bytes = FileService::shared().getContents(path);
  if (!bytes) logLine(kTag, "sound not found: \"" + path + "\"");
  return bytes;
}

std::unique_ptr<MixerAudio> MixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(kTag, std::string("no audio: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // WAV needs no decoder library
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logLine(kTag, std::string("no audio device: ") + Mix_GetError());
    // Undone by hand: no MixerAudio exists yet whose destructor would do it.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> mixer(new MixerAudio());
  // Sized by the count the mixer reports, so that each of its channels has an entry to index.
  mixer->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
  return mixer;
}

MixerAudio::~MixerAudio() {
  // Playback halts first, and music and chunks are freed while the device is still open.
  Mix_HaltChannel(-1);
  freeMusic();
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::freeMusic() {
  if (music_) Mix_FreeMusic(music_);  // halts it first when it plays
  music_ = nullptr;
  musicPath_.clear();
  musicBytes_.clear();
}

bool MixerAudio::loadMusic(const std::string& path) {
  if (music_ && path == musicPath_) return true;
  std::optional<std::string> bytes = soundBytes(path);
  if (!bytes) return false;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  _Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
  if (!music) {
    logLine(kTag, "cannot decode music \"" + path + "\": " + Mix_GetError());
    return false;
  }
  // The old track goes only once the new one has loaded, so a bad file leaves it playing. It must
  // go before musicBytes_ is overwritten, because its stream still reads those bytes.
  freeMusic();
  music_ = music;
  musicPath_ = path;
  musicBytes_ = std::move(*bytes);  // a moved heap buffer keeps its address
  return true;
}

void MixerAudio::preloadMusic(const std::string& path) { loadMusic(path); }

void MixerAudio::playMusic(const std::string& path, bool loop) {
  if (!loadMusic(path)) return;
  if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) logLine(kTag, "cannot play \"" + path + "\": " + Mix_GetError());
}

void MixerAudio::stopMusic() { Mix_HaltMusic(); }
void MixerAudio::pauseMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }
bool MixerAudio::isMusicPlaying() { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void MixerAudio::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void MixerAudio::applyVolume(int channel) {
  Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

void MixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  for (size_t channel = 0; channel < channels_.size(); ++channel) applyVolume(static_cast<int>(channel));
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& path) {
  if (auto cached = chunks_.find(path); cached != chunks_.end()) return cached->second;
  std::optional<std::string> bytes = soundBytes(path);
  if (!bytes) return nullptr;
  // A chunk is decoded whole, so the bytes may go once it is loaded.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (!chunk) {
    logLine(kTag, "cannot decode effect \"" + path + "\": " + Mix_GetError());
    return nullptr;
  }
  return chunks_[path] = chunk;
}

void MixerAudio::preloadEffect(const std::string& path) { chunkFor(path); }

unsigned MixerAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
  // The mixer cannot change pitch; effects play at their own.
  const unsigned id = ++lastId_;
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return id;
  // Channel -1 asks for the first free one; when all are taken the call fails and the id stays
  // tied to no channel.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) {
    logLine(kTag, "no free channel for \"" + path + "\"");
    return id;
  }
  channels_[static_cast<size_t>(channel)] = {id, std::max(gain, 0.0f)};
  applyVolume(channel);
  // Panning only lowers the far side: pan 0.5 keeps right at 255 and takes left to 128, while 0
  // leaves both at 255.
  const float right = std::clamp(1 + pan, 0.0f, 1.0f), left = std::clamp(1 - pan, 0.0f, 1.0f);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
  return id;
}

void MixerAudio::stopEffect(unsigned id) {
  // An id stays in the table after its effect ends; halting an idle channel does nothing.
  for (size_t channel = 0; channel < channels_.size(); ++channel) {
    if (channels_[channel].id == id) Mix_HaltChannel(static_cast<int>(channel));
  }
}

void MixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void MixerAudio::unloadEffect(const std::string& path) {
  auto cached = chunks_.find(path);
  if (cached == chunks_.end()) return;
  // Matched by chunk, not by id, so every play of this path stops before its samples are freed.
  for (size_t channel = 0; channel < channels_.size(); ++channel) {
    if (Mix_GetChunk(static_cast<int>(channel)) == cached->second) Mix_HaltChannel(static_cast<int>(channel));
  }
  Mix_FreeChunk(cached->second);
  chunks_.erase(cached);
}

}  // namespace engine
