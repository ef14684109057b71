// The game's sounds: two volume levels, the media folder in front of every
// name, effects muted when the sound is off, and the looping music track
// remembered so that it can be brought back. Main thread only.
#pragma once

#include <string>

// Effect id returned when nothing was played.
inline constexpr unsigned kNoEffect = 0xFFFFFFFF;

// The folder every sound name is looked up in: `folder` + "/" (null: none).
void SetMediaPath(const char* folder);
std::string GetMediaPath();

// Effects volume, stored unclamped; the engine gets min(v, 1), and at 0.05 or
// below the playing effects stop instead.
void SetSfxVol(float volume);
float GetSfxVol();
// Music volume, stored unclamped; the engine gets v × 0.6 (at most 0.6). At 0.05
// or below the music pauses, otherwise a remembered looping track resumes.
void SetMusVol(float volume);
float GetMusVol();

// Plays media path + name once; kNoEffect (and nothing plays) when the effects
// volume is 0.1 or below or the name is null.
unsigned PlayEffect(const char* name);
void StopEffect(unsigned id);
void PreloadEffect(const char* name);
void UnloadEffect(const char* name);
// Hands both stored volumes, unscaled, to the engine.
void PreloadSfx();
void PreloadMusic(const char* name);
// Starts media path + name as the music, unless it is the looping track
// already remembered; only a looping track is remembered.
void PlayMusic(const char* name, bool loop);
// Starts the remembered looping track again when no music is playing.
void ResumeMusic();
// Forgets the remembered track and stops the music (its data stays loaded).
void StopMusic();
