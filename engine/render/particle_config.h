// The particle description format (see particles.md): reading it from JSON
// text into plain values, with a clear error for anything malformed.
#pragma once

#include <optional>
#include <string>

#include "engine/renderer.h"

namespace engine {

// A mean and the half-width of a uniform spread around it.
struct Spread {
  float mean = 0, variance = 0;
};

struct ColorSpread {
  float mean[4] = {255, 255, 255, 255};  // r, g, b, a in 0..255
  float variance[4] = {0, 0, 0, 0};
};

struct ParticleConfig {
  std::string texture;     // "" = the engine's soft round dot
  float duration = -1;     // seconds of emission; -1 = for ever
  int maxParticles = 100;
  float emissionRate = 10;  // per second
  Spread life{1, 0}, angle, speed, startSize{8, 0}, endSize{8, 0}, startSpin, endSpin, radialAccel, tangentialAccel;
  Vec2 gravity;
  Vec2 sourcePositionVariance;
  ColorSpread startColor, endColor;
  BlendMode blend = BlendMode::Additive;
  bool autoRemove = true;
  // Free: particles, once emitted, move in the world and no longer follow the
  // system (nor its parent's scale). Relative: they live in the system's space.
  enum class Positions { Free, Relative } positions = Positions::Free;
};

// The description, or nullopt with a message naming the faulty key.
std::optional<ParticleConfig> parseParticleConfig(const std::string& json, std::string* error = nullptr);

}  // namespace engine
