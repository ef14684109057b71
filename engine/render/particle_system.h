// A particle system read from a description file (particles.md). Particles
// are emitted around the system's origin. By default ("free") they then move
// in the world on their own, so a burst added to a star that is still scaled
// to 0 shows at full size; "relative" ones live in the system's space and
// follow its transform. It steps itself once per frame while it runs; under
// a fixed seed it is fully deterministic. Each new system takes its seed
// from the device's entropy, or, after seedAll(n), from a generator seeded
// with n: a scripted run then bursts alike every time, on every processor.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/particle_config.h"
#include "engine/scene/node.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  // Null (logged) when the file is missing, malformed, or names a missing image.
  static ParticleSystem* create(const std::string& file);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);
  using Node::init;  // keeps the base overload visible
  bool init(const ParticleConfig& config);

  void setSeed(uint32_t seed) { random_.seed(seed); }
  // Seeds of the systems made from now on: drawn from a generator seeded
  // with `seed`, or (nullopt) from the device's entropy.
  static void seedAll(std::optional<uint32_t> seed);
  // Advances the simulation; the scheduler calls it every frame.
  void update(float dt) override;
  bool isActive() const { return emitting_; }
  size_t particleCount() const { return particles_.size(); }

  struct Particle {
    Vec2 origin;              // world point of emission (free), or (0, 0) (relative)
    Vec2 position, velocity;  // from the origin
    float radialAccel, tangentialAccel;
    float size, sizeDelta, spin, spinDelta;
    float color[4], colorDelta[4];  // 0..255
    float timeLeft;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  const ParticleConfig& config() const { return config_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "ParticleSystem"; }

 private:
  void emit();
  float around(const Spread& s);
  static Texture* softDot();
  static uint32_t nextSeed();

  ParticleConfig config_;
  RefPtr<Texture> texture_;  // the image, or the soft dot
  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;
  std::mt19937 random_{nextSeed()};
  float emitAccumulator_ = 0, elapsed_ = 0;
  bool emitting_ = true;
};

}  // namespace engine
