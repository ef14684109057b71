// A short PCM WAV tone for audio tests: 16-bit mono at 22050 Hz.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace testing_audio {

// Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and in four bytes becomes 22 56
// 00 00. At most 4 bytes make sense, as the value has 32 bits.
inline void putLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

inline std::string wavTone(double seconds) {
  const uint32_t rate = 22050;
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  std::string wav = "RIFF";
  // Counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
  // header and 2 for each sample. Half a second has 11025 samples, which gives 22086.
  putLittle(wav, 36 + samples * 2, 4);
  wav += "WAVEfmt ";
  putLittle(wav, 16, 4);
  putLittle(wav, 1, 2);  // PCM
  putLittle(wav, 1, 2);  // mono
  putLittle(wav, rate, 4);
  putLittle(wav, rate * 2, 4);
  putLittle(wav, 2, 2);
  putLittle(wav, 16, 2);
  wav += "data";
  putLittle(wav, samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) {
    // Goes through int16_t first, because converting a negative floating-point value straight to
    // an unsigned type is undefined.
    putLittle(wav, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))), 2);
  }
  return wav;
}

}  // namespace testing_audio
