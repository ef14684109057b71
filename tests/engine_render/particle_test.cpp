/*
 * Checks JSON particle descriptions from parsing through to pixels. The parser cases take text
 * straight to a config or to an error naming the offending key, including on a small thread stack.
 * The system cases mostly start from one shared description, overwrite the fields that matter so
 * the outcome can be worked out by hand, and step time by calling update() themselves. Counts,
 * positions and parent links are read from the system directly. The drawing cases render into the
 * fixture's 64 × 64 frame and must call finish() before reading pixels with at().
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/render/particle_config.h"
#include "node_fixture.h"

namespace engine::testing {
namespace {

// Emission of 200 a second for 0.1 s makes about 20 particles, so the limit of 30 isn't reached.
// With lives of around 0.5 s the burst ends between 0.5 s and 1.5 s, which the auto-remove test
// counts on.
const char* kStars = R"({
  "texture": "", "duration": 0.1, "maxParticles": 30, "emissionRate": 200,
  "life": [0.5, 0.1], "angle": [90, 360], "speed": [120, 30],
  "startSize": [20, 5], "endSize": [4, 0], "startSpin": [0, 0], "endSpin": [180, 0],
  "gravity": [0, -300], "radialAccel": [0, 0], "tangentialAccel": [10, 0],
  "sourcePositionVariance": [4, 4],
  "startColor": [255, 198, 0, 255], "startColorVariance": [0, 20, 0, 0],
  "endColor": [255, 255, 255, 0], "endColorVariance": [0, 0, 0, 0],
  "blend": "additive", "autoRemove": true
})";

TEST(ParticleConfigTest, ReadsEveryField) {
  std::string error;
  const auto c = parseParticleConfig(kStars, &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->texture, "");
  EXPECT_FLOAT_EQ(c->duration, 0.1f);
  EXPECT_EQ(c->maxParticles, 30);
  EXPECT_FLOAT_EQ(c->emissionRate, 200);
  EXPECT_FLOAT_EQ(c->life.mean, 0.5f);
  EXPECT_FLOAT_EQ(c->life.variance, 0.1f);
  EXPECT_FLOAT_EQ(c->angle.variance, 360);
  EXPECT_FLOAT_EQ(c->endSpin.mean, 180);
  EXPECT_EQ(c->gravity, Vec2(0, -300));
  EXPECT_FLOAT_EQ(c->tangentialAccel.mean, 10);
  EXPECT_EQ(c->sourcePositionVariance, Vec2(4, 4));
  // Colours keep the file's 0 to 255 scale: 198 is read as 198, not as a fraction.
  EXPECT_FLOAT_EQ(c->startColor.mean[1], 198);
  EXPECT_FLOAT_EQ(c->startColor.variance[1], 20);
  EXPECT_FLOAT_EQ(c->endColor.mean[3], 0);
  EXPECT_EQ(c->blend, BlendMode::Additive);
  EXPECT_TRUE(c->autoRemove);
}

TEST(ParticleConfigTest, AbsentKeysKeepTheirDefaults) {
  const auto c = parseParticleConfig(R"({"blend": "alpha", "autoRemove": false})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->blend, BlendMode::Alpha);
  EXPECT_FALSE(c->autoRemove);
  EXPECT_EQ(c->positions, ParticleConfig::Positions::Free);
  EXPECT_EQ(parseParticleConfig(R"({"positionType": "relative"})")->positions, ParticleConfig::Positions::Relative);
  // The default of -1 lies outside the range of ordinary lengths, and the parser refuses -2, so -1
  // is a value of its own rather than one of many negatives.
  EXPECT_FLOAT_EQ(c->duration, -1);
  EXPECT_GT(c->life.mean, 0);
}

TEST(ParticleConfigTest, BadDescriptionsGiveAClearError) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Each text breaks one rule, and the error must contain the quoted key so that whoever wrote the
  // file can find it. The pairs fail on length, element type or value: a life of [0, 0] is well
  // formed but refused. For maxParticles, 2.5 isn't whole and 1e12 doesn't fit a 32-bit int.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"life\": [1, 0]", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"life": 1})", "\"life\""},
      {R"({"life": [1]})", "\"life\""},
      {R"({"life": [1, "x"]})", "\"life\""},
      {R"({"life": [0, 0]})", "\"life\""},
      {R"({"maxParticles": 0})", "\"maxParticles\""},
      {R"({"maxParticles": 2.5})", "\"maxParticles\""},
      {R"({"maxParticles": 1e12})", "\"maxParticles\""},
      {R"({"emissionRate": -1})", "\"emissionRate\""},
      {R"({"duration": -2})", "\"duration\""},
      {R"({"gravity": [0, 0, 0]})", "\"gravity\""},
      {R"({"startColor": [255, 0, 0]})", "\"startColor\""},
      {R"({"endColor": [300, 0, 0, 0]})", "\"endColor\""},
      {R"({"endColor": [-5, 0, 0, 0]})", "colour"},
      {R"({"blend": "multiply"})", "\"blend\""},
      {R"({"blend": 1})", "\"blend\""},
      {R"({"texture": 5})", "\"texture\""},
      {R"({"autoRemove": "yes"})", "\"autoRemove\""},
      {R"({"positionType": "grouped"})", "\"positionType\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseParticleConfig(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
  }
}

// Runs `work` on a thread with a stack of a phone's thread size (1 MB).
void onPhoneSizedStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer pthread_create takes, so
  // `work` travels through the void* argument. The cast back restores the const that the call
  // below strips. The join keeps the caller's function object alive until the thread has finished
  // with it.
  auto run = [](void* w) -> void* {
    (*static_cast<const std::function<void()>*>(w))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Nesting costs heap, not stack: a file of 200,000 nested arrays, closed or
// not, at the top or as a value, gets its error on a 1 MB stack.
TEST(ParticleConfigTest, DeeplyNestedFilesGiveAnErrorOnASmallStack) {
  const std::string open(200000, '['), close(200000, ']');
  struct Case {
    std::string json;
    const char* mentions;
  };
  // The second text is valid JSON, so its error is about the top-level type. The third is refused
  // for the value of its key. The first and last never close.
  const Case cases[] = {
      {open, "not JSON"},
      {open + close, "not a JSON object"},
      {"{\"life\": " + open + close + "}", "\"life\""},
      {"{\"texture\": " + std::string(200000, '{'), "not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    std::string error;
    // Starts as true so that a thread that never ran fails the check below: the helper's ASSERTs
    // return only from the helper, not from this test.
    bool parsed = true;
    onPhoneSizedStack([&] { parsed = bool(parseParticleConfig(c.json, &error)); });
    EXPECT_FALSE(parsed);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

using ParticleSystemTest = NodePixelTest;

// Returns a fresh copy each time, so a test can change fields without affecting the others.
ParticleConfig stars() { return *parseParticleConfig(kStars); }

TEST_F(ParticleSystemTest, FilesAreReadThroughTheFileServiceAndCheckedAtCreation) {
  const std::string good = ::testing::TempDir() + "stars.plist", bad = ::testing::TempDir() + "bad.plist",
                    noImage = ::testing::TempDir() + "no_image.plist";
  // The temporary stream closes at the end of its statement, so the text is on disk before
  // create() reads it. The files hold JSON despite their .plist names.
  std::ofstream(good) << kStars;
  std::ofstream(bad) << "{ not json";
  std::ofstream(noImage) << R"({"texture": "no/such/particle.png"})";
  EXPECT_NE(ParticleSystem::create(good), nullptr);
  EXPECT_EQ(ParticleSystem::create(bad), nullptr);
  EXPECT_EQ(ParticleSystem::create(noImage), nullptr);
  EXPECT_EQ(ParticleSystem::create("no/such/stars.plist"), nullptr);
}

// At 60 a second, 30 steps of 1/60 s give 30 particles. Another 60 steps reach 1.5 s, but emission
// ends at 1 s, so the count stops at 60. Lives of 10 s keep deaths out of the count, and the
// tolerance of 1 allows for rounding in the summed steps.
TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsMaximumThenStops) {
  ParticleConfig c = stars();
  c.duration = 1;
  c.emissionRate = 60;
  c.maxParticles = 1000;
  c.life = {10, 0};
  ParticleSystem* system = ParticleSystem::createWithConfig(c);
  ASSERT_NE(system, nullptr);
  for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
  EXPECT_NEAR(double(system->particleCount()), 30, 1);
  for (int i = 0; i < 60; ++i) system->update(1.0f / 60);
  EXPECT_NEAR(double(system->particleCount()), 60, 1);
  EXPECT_FALSE(system->isActive());

  c.maxParticles = 10;
  ParticleSystem* capped = ParticleSystem::createWithConfig(c);
  for (int i = 0; i < 60; ++i) capped->update(1.0f / 60);
  EXPECT_EQ(capped->particleCount(), 10u);
}

TEST_F(ParticleSystemTest, ParticlesMoveAndChangeOverTheirLife) {
  ParticleConfig c = stars();
  c.sourcePositionVariance = {};
  c.angle = {0, 0};
  c.speed = {100, 0};
  c.gravity = {0, -100};
  c.tangentialAccel = {0, 0};
  c.startSize = {20, 0};
  c.endSize = {10, 0};
  c.life = {1, 0};
  c.startColor.variance[1] = 0;
  ParticleSystem* system = ParticleSystem::createWithConfig(c);
  // 200 a second × 0.005 s is exactly one particle.
  system->update(0.005f);  // one particle
  ASSERT_EQ(system->particleCount(), 1u);
  // A copy, because the later updates change the particle in place. Index 0 is still the same
  // particle afterwards, as a life of 1 s outlasts the 0.5 s simulated.
  const ParticleSystem::Particle start = system->particles()[0];
  for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
  const ParticleSystem::Particle& p = system->particles()[0];
  EXPECT_NEAR(p.position.x - start.position.x, 50, 1);  // 100 points/s for 0.5 s
  // Falling at 100 points/s² for 0.5 s gives about 12.5 points, so 10 leaves room for the step
  // size.
  EXPECT_LT(p.position.y, start.position.y - 10);       // gravity pulls it down
  EXPECT_NEAR(p.size, 15, 0.5);                         // half way from 20 to 10
  EXPECT_NEAR(p.color[3], 127.5, 2);                    // half way from 255 to 0
  EXPECT_NEAR(p.spin, 90, 2);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameBurst) {
  auto run = [](uint32_t seed) {
    ParticleSystem* s = ParticleSystem::createWithConfig(stars());
    s->setSeed(seed);
    // Ten steps are about 0.17 s, past the 0.1 s of emission, so whole bursts are compared. The
    // seed is set before the first update, ahead of any emission.
    for (int i = 0; i < 10; ++i) s->update(1.0f / 60);
    std::vector<float> xs;
    for (const auto& p : s->particles()) xs.push_back(p.position.x);
    return xs;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

// A scripted run seeds every system: the bursts repeat in the order they are
// made, and the systems of one run still differ from one another.
TEST_F(ParticleSystemTest, SeedAllRepeatsTheBurstsOfTheSystemsMadeAfterIt) {
  auto bursts = [](uint32_t seed) {
    ParticleSystem::seedAll(seed);
    std::vector<std::vector<float>> runs;
    for (int system = 0; system < 2; ++system) {
      ParticleSystem* s = ParticleSystem::createWithConfig(stars());
      for (int i = 0; i < 10; ++i) s->update(1.0f / 60);
      runs.emplace_back();
      for (const auto& p : s->particles()) runs.back().push_back(p.position.x);
    }
    // The seed is static and would outlast this run, so it is withdrawn before other systems are
    // made.
    ParticleSystem::seedAll(std::nullopt);
    return runs;
  };
  const std::vector<std::vector<float>> first = bursts(3);
  ASSERT_EQ(first.size(), 2u);
  // Without this, two empty bursts would count as a repeat.
  EXPECT_FALSE(first[0].empty());
  EXPECT_EQ(bursts(3), first);
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(bursts(4), first);
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentWhenTheBurstIsOver) {
  Node* star = Node::create();
  ParticleSystem* system = ParticleSystem::createWithConfig(stars());
  star->addChild(system);
  // The loop ends as soon as the system leaves its parent, so update() isn't called on a node the
  // parent has let go.
  for (int i = 0; i < 30 && star->getChildrenCount() == 1; ++i) system->update(1.0f / 60);
  EXPECT_EQ(star->getChildrenCount(), 1u);  // still showing its particles at 0.5 s
  for (int i = 0; i < 60 && star->getChildrenCount() == 1; ++i) system->update(1.0f / 60);
  EXPECT_EQ(star->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, DrawsTheBurstAroundItsPosition) {
  ParticleConfig c = stars();
  c.blend = BlendMode::Alpha;
  c.gravity = {};
  c.speed = {0, 0};
  c.sourcePositionVariance = {};
  // A dot 16 across has a radius of 8. The pixel at (20, 52) has its centre 12.5 points above the
  // emitter, so it must keep the exact background colour.
  c.startSize = c.endSize = {16, 0};
  c.startColor = c.endColor = ColorSpread{{0, 255, 0, 255}, {0, 0, 0, 0}};
  ParticleSystem* system = ParticleSystem::createWithConfig(c);
  system->setPosition(20, 40);
  system->update(0.01f);
  ASSERT_GT(system->particleCount(), 0u);
  drawTree(system);
  finish();
  EXPECT_GT(at(20, 40).g, 200);  // the soft dot is solid in the middle
  EXPECT_EQ(at(20, 40).r, 0);
  EXPECT_TRUE(near(at(20, 52), {0, 0, 0, 255}, 0));  // and nothing beyond its radius
  EXPECT_TRUE(near(at(40, 40), {0, 0, 0, 255}, 0));
}

TEST_F(ParticleSystemTest, FreeParticlesIgnoreTheirParentsScaleRelativeOnesFollowIt) {
  // A burst added to a star that is still scaled to 0, as the star pops up.
  for (const auto positions : {ParticleConfig::Positions::Free, ParticleConfig::Positions::Relative}) {
    ParticleConfig c = stars();
    c.positions = positions;
    c.blend = BlendMode::Alpha;
    c.gravity = {};
    c.speed = {0, 0};
    c.sourcePositionVariance = {};
    c.startSize = c.endSize = {16, 0};
    c.startColor = c.endColor = ColorSpread{{0, 255, 0, 255}, {0, 0, 0, 0}};
    Node* star = Node::create();
    star->setPosition(32, 32);
    star->setScale(0);
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    star->addChild(system);
    system->update(0.01f);
    star->setPosition(10, 10);  // free particles stay where they were emitted
    // finish() ended the frame of the previous pass, so each pass begins its own.
    renderer->beginFrame({0, 0, 0, 255});
    drawTree(star);
    finish();
    const bool free = positions == ParticleConfig::Positions::Free;
    // The free dot shows at the star's old place at full size. The relative one is scaled to
    // nothing, so neither kind marks (10, 10).
    EXPECT_EQ(at(32, 32).g > 200, free);
    EXPECT_EQ(at(10, 10).g, 0);
  }
}

}  // namespace
}  // namespace engine::testing
