/*
 * Simulates and draws particles from a ParticleConfig. init() fetches the texture and schedules
 * update(), which in each step emits what is due, stops emission once the duration has passed,
 * then ages and moves the live particles; draw() turns them into one batch of triangles. The
 * random values come from the system's own generator, so the order of the draws is part of what a
 * seed reproduces.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/detail/pixel_texture.h"
#include "engine/render/detail/resource_bytes.h"
#include "engine/render/detail/textured_quad.h"
#include "engine/render/texture_cache.h"
#include "text/log.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& file) {
  const std::optional<std::string> text = readResource(file);
  if (!text) {
    logLine("render", "File not found: " + file);
    return nullptr;
  }
  std::string error;
  const std::optional<ParticleConfig> config = parseParticleConfig(*text, &error);
  if (!config) {
    logLine("render", file + ": " + error);
    return nullptr;
  }
  return createWithConfig(*config);
}

namespace {
// Set while the seeds of new systems repeat; systems are made on the main thread only.
std::optional<std::mt19937>& seedSource() {
  static std::optional<std::mt19937> source;
  return source;
}
}  // namespace

void ParticleSystem::seedAll(std::optional<uint32_t> seed) {
  if (seed)
    seedSource().emplace(*seed);
  else
    seedSource().reset();
}

uint32_t ParticleSystem::nextSeed() {
  // Called while a system is being constructed, one draw per system, so a scripted run repeats
  // only if seedAll() comes first and the systems are made in the same order.
  std::optional<std::mt19937>& source = seedSource();
  return source ? uint32_t((*source)()) : std::random_device{}();
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  return engine::create<ParticleSystem>(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
  config_ = config;
  texture_ = config_.texture.empty() ? softDot() : TextureCache::shared().addImage(config_.texture);
  if (!texture_) return false;
  // update() never emits beyond maxParticles, so the list does not have to grow later.
  particles_.reserve(size_t(config_.maxParticles));
  scheduleUpdate();
  return true;
}

// Uniform around the mean: mean 100 with variance 20 gives values from 80 to 120.
float ParticleSystem::around(const Spread& s) {
  std::uniform_real_distribution<float> unit(-1, 1);
  return s.mean + s.variance * unit(random_);
}

void ParticleSystem::emit() {
  Particle p{};
  // For relative particles the origin stays (0, 0) from the zero initialisation, and the system's
  // transform is applied when drawing.
  if (config_.positions == ParticleConfig::Positions::Free) p.origin = convertToWorldSpace({0, 0});
  std::uniform_real_distribution<float> unit(-1, 1);
  // The floor keeps the divisions by timeLeft below finite when the spread yields zero or less.
  p.timeLeft = std::max(0.001f, around(config_.life));
  p.position = {config_.sourcePositionVariance.x * unit(random_), config_.sourcePositionVariance.y * unit(random_)};
  const float radians = around(config_.angle) * std::numbers::pi_v<float> / 180;
  const float speed = around(config_.speed);
  p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
  p.radialAccel = around(config_.radialAccel);
  p.tangentialAccel = around(config_.tangentialAccel);
  p.size = std::max(0.0f, around(config_.startSize));
  // Change per second, so the end value is reached as the life runs out: from size 8 to 0 over 2
  // seconds is -4. The start size must be set before this line.
  p.sizeDelta = (std::max(0.0f, around(config_.endSize)) - p.size) / p.timeLeft;
  p.spin = around(config_.startSpin);
  p.spinDelta = (around(config_.endSpin) - p.spin) / p.timeLeft;
  for (int i = 0; i < 4; ++i) {
    const float start = std::clamp(config_.startColor.mean[i] + config_.startColor.variance[i] * unit(random_), 0.0f, 255.0f);
    const float end = std::clamp(config_.endColor.mean[i] + config_.endColor.variance[i] * unit(random_), 0.0f, 255.0f);
    p.color[i] = start;
    p.colorDelta[i] = (end - start) / p.timeLeft;
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (dt <= 0) return;
  if (emitting_) {
    // The fraction carries over between frames: at 10 per second, a step of 0.25 adds 2.5, which
    // emits two particles and keeps 0.5.
    emitAccumulator_ += config_.emissionRate * dt;
    while (emitAccumulator_ >= 1 && int(particles_.size()) < config_.maxParticles) {
      emit();
      emitAccumulator_ -= 1;
    }
    // A full system does not bank emissions for later.
    emitAccumulator_ = std::min(emitAccumulator_, 1.0f);
    elapsed_ += dt;
    // Tested after emission, so even a duration of 0 emits during its first step.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) emitting_ = false;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeLeft -= dt;
    if (p.timeLeft <= 0) {
      // The last particle fills the gap and `i` stays put, so the moved one is still stepped in
      // this pass. `p` must not be used after the pop, as it may refer to the removed element.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    const float distance = p.position.length();
    // A particle exactly on its origin has no outward direction; the zero vector avoids a division
    // by zero and switches off both radial and tangential pull for that step.
    const Vec2 radial = distance > 0 ? p.position * (1 / distance) : Vec2();
    // The radial direction turned by a quarter: (1, 0) becomes (0, 1).
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
    // Velocity is updated before position, so the new speed already counts in this step; swapping
    // the two lines would change every path.
    p.velocity = p.velocity + accel * dt;
    p.position = p.position + p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.spin += p.spinDelta * dt;
    for (int k = 0; k < 4; ++k) p.color[k] = std::clamp(p.color[k] + p.colorDelta[k] * dt, 0.0f, 255.0f);
    ++i;
  }
  if (!emitting_ && particles_.empty() && config_.autoRemove && getParent()) {
    // Kept alive until the end of the frame: the scheduler may still hold us.
    retain();
    removeFromParent(true);
    autorelease();
  }
}

// A white dot whose alpha falls smoothly from the centre to the rim, shared by every system.
Texture* ParticleSystem::softDot() {
  constexpr const char* kKey = "engine:soft-dot";
  if (Texture* made = TextureCache::shared().textureForKey(kKey)) return made;
  constexpr int kSide = 32;
  // Filled with 255 so that the transparent pixels are white too; only alpha is written below.
  std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4, 255);
  const float r = kSide * 0.5f;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Measured from pixel centres and scaled so that the rim is 1. With a radius of 16, pixel
      // (15, 15) lies at about 0.04 and gets alpha 254, while the corner (0, 0) lies at about 1.37
      // and gets 0.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      const float t = d >= 1 ? 0 : 1 - d;
      const float a = t * t * (3 - 2 * t);  // smoothstep
      rgba[(size_t(y) * kSide + x) * 4 + 3] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
  return TextureCache::shared().addPixels(kKey, rgba.data(), kSide, kSide);
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (particles_.empty()) return;
  const Texture* texture = textureFor(renderer, texture_.get());
  if (!texture) return;
  const float tw = float(texture_->pixelWidth()), th = float(texture_->pixelHeight());
  const Color4B tint = displayedColor(state);
  const bool free = config_.positions == ParticleConfig::Positions::Free;
  // Free particles are already in world coordinates, so applying the node's transform would move
  // them twice.
  const AffineTransform m = free ? AffineTransform{} : state.toWorld;
  vertices_.clear();
  for (const Particle& p : particles_) {
    // Each channel is scaled by the node's tint: 200 under a tint of 128 gives 100.
    const Color4B c{uint8_t(std::lround(p.color[0] * tint.r / 255)), uint8_t(std::lround(p.color[1] * tint.g / 255)),
                    uint8_t(std::lround(p.color[2] * tint.b / 255)), uint8_t(std::lround(p.color[3] * tint.a / 255))};
    if (c.a == 0 || p.size <= 0) continue;
    // Spin is clockwise as seen, like node rotation.
    const float radians = -p.spin * std::numbers::pi_v<float> / 180, h = p.size * 0.5f;
    // The half size is folded into the sine and cosine, so corners given as -1 or 1 come out at
    // full scale: size 8 without spin puts them 4 units from the centre on each axis.
    const float cs = std::cos(radians) * h, sn = std::sin(radians) * h;
    const Vec2 centre = p.origin + p.position;
    auto corner = [&](float x, float y, float u, float v) {
      return Vertex{m.apply({centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}), c, {u, v}};
    };
    // Texture coordinates are in pixels, with v growing downwards because rows are stored top
    // first; hence the bottom corners take `th`.
    const Vertex bl = corner(-1, -1, 0, th), br = corner(1, -1, tw, th), tr = corner(1, 1, tw, 0), tl = corner(-1, 1, 0, 0);
    vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
  }
  if (!vertices_.empty()) renderer.drawTriangles(texture, vertices_.data(), int(vertices_.size()), config_.blend);
}

}  // namespace engine
