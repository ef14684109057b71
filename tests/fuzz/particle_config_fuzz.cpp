// Particle descriptions come from game data: any bytes give a description or
// a clear error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/particle_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto config = engine::parseParticleConfig(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!config && error.empty()) __builtin_trap();  // a failure must say why
  if (config && (config->maxParticles < 1 || config->life.mean <= 0)) __builtin_trap();
  return 0;
}
