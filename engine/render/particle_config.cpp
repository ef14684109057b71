/*
 * Reads a JSON object into a ParticleConfig that starts out with its defaults, so an absent key
 * keeps its default and an unknown key is ignored. A small reader checks the type and range of one
 * key at a time; the parse function chains those reads, then applies the rules that a plain range
 * cannot express. The first fault ends the parse, and its message is the one the caller gets.
 */
#include "engine/render/particle_config.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>

namespace engine {

namespace {

using Value = rapidjson::Value;

// Holds a reference to the parsed document, which must outlive it and must already be known to be
// an object, since the member lookup requires one.
struct Reader {
  const Value& object;
  std::string error;

  const Value* find(const char* key) const {
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
  }
  // Keeps the first message only, and returns false so that a check can report and give up in one
  // statement.
  bool fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }
  // A finite number within [low, high].
  bool number(const Value& v, const char* key, float low, float high, float& out) {
    if (!v.IsNumber()) return fail(std::string("\"") + key + "\" must hold numbers");
    const double d = v.GetDouble();
    // The range is tested on the double, before narrowing, so a huge value is refused instead of
    // overflowing the float. Both bounds are allowed.
    if (!std::isfinite(d) || d < low || d > high) return fail(std::string("\"") + key + "\" is out of range");
    out = float(d);
    return true;
  }
  // Elements are written to `out` as they pass, so a fault in a later one leaves the earlier ones
  // already changed; spread() and vec() read into a local pair to keep their target whole.
  bool array(const char* key, float* out, unsigned count, float low, float high, const char* shape) {
    const Value* v = find(key);
    if (!v) return true;  // absent: the default stays
    if (!v->IsArray() || v->Size() != count) return fail(std::string("\"") + key + "\" must be " + shape);
    for (unsigned i = 0; i < count; ++i)
      if (!number((*v)[i], key, low, high, out[i])) return false;
    return true;
  }
  bool spread(const char* key, Spread& out, float low = -1e6f, float high = 1e6f) {
    // Seeded with the current values because array() succeeds without writing when the key is
    // absent. For example, [100, 20] gives mean 100 and variance 20, while a bare 100 or a list of
    // one is refused.
    float pair[2] = {out.mean, out.variance};
    if (!array(key, pair, 2, low, high, "[mean, variance]")) return false;
    out = {pair[0], pair[1]};
    return true;
  }
  bool vec(const char* key, Vec2& out) {
    float pair[2] = {out.x, out.y};
    if (!array(key, pair, 2, -1e6f, 1e6f, "[x, y]")) return false;
    out = {pair[0], pair[1]};
    return true;
  }
  // The lower bound lets negative components through at this point; negative means are refused
  // after the read chain in parseParticleConfig().
  bool color(const char* key, float* out) { return array(key, out, 4, -255, 255, "[r, g, b, a] in 0..255"); }
  bool scalar(const char* key, float& out, float low, float high) {
    const Value* v = find(key);
    return !v || number(*v, key, low, high, out);
  }
  bool text(const char* key, std::string& out) {
    const Value* v = find(key);
    if (!v) return true;
    if (!v->IsString()) return fail(std::string("\"") + key + "\" must be a string");
    out = v->GetString();
    return true;
  }
  bool flag(const char* key, bool& out) {
    const Value* v = find(key);
    if (!v) return true;
    if (!v->IsBool()) return fail(std::string("\"") + key + "\" must be true or false");
    out = v->GetBool();
    return true;
  }
};

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(const std::string& json, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<ParticleConfig> {
    if (error) *error = "particle description: " + why;
    return std::nullopt;
  };
  rapidjson::Document doc;
  // Iterative: a deeply nested file costs heap, where the recursive parser
  // would overflow the stack (a phone's threads have 1 MB).
  doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (doc.HasParseError()) {
    return fail(std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")");
  }
  if (!doc.IsObject()) return fail("not a JSON object");

  ParticleConfig c;
  Reader r{doc, {}};
  // Read as a float to share the range check, then converted. Whole numbers up to 100000 are exact
  // in a float, so nothing is lost.
  float maxParticles = float(c.maxParticles);
  std::string blend = "additive", positions = "free";
  // Negative colour variances make no sense; a colour's mean stays in 0..255.
  const bool ok = r.text("texture", c.texture) && r.scalar("duration", c.duration, -1, 1e6f) &&
                  r.scalar("maxParticles", maxParticles, 1, 100000) && r.scalar("emissionRate", c.emissionRate, 0, 1e6f) &&
                  r.spread("life", c.life) && r.spread("angle", c.angle) && r.spread("speed", c.speed) &&
                  r.spread("startSize", c.startSize) && r.spread("endSize", c.endSize) && r.spread("startSpin", c.startSpin) &&
                  r.spread("endSpin", c.endSpin) && r.spread("radialAccel", c.radialAccel) &&
                  r.spread("tangentialAccel", c.tangentialAccel) && r.vec("gravity", c.gravity) &&
                  r.vec("sourcePositionVariance", c.sourcePositionVariance) && r.color("startColor", c.startColor.mean) &&
                  r.color("startColorVariance", c.startColor.variance) && r.color("endColor", c.endColor.mean) &&
                  r.color("endColorVariance", c.endColor.variance) && r.text("blend", blend) &&
                  r.flag("autoRemove", c.autoRemove) && r.text("positionType", positions);
  if (!ok) return fail(r.error);
  // 12.5 passes the range check but its floor is 12, so it is refused here rather than cut down
  // silently.
  if (maxParticles != std::floor(maxParticles)) return fail("\"maxParticles\" must be a whole number");
  c.maxParticles = int(maxParticles);
  // The range check admits everything from -1 up, so values such as -0.5 have to be caught here;
  // only exactly -1 means endless.
  if (c.duration < 0 && c.duration != -1) return fail("\"duration\" must be -1 (for ever) or at least 0");
  // The mean alone is checked. A variance larger than the mean can still give a negative lifetime,
  // which ParticleSystem::emit() raises to a small positive one.
  if (c.life.mean <= 0) return fail("\"life\" must have a positive mean");
  for (int i = 0; i < 4; ++i) {
    if (c.startColor.mean[i] < 0 || c.endColor.mean[i] < 0) return fail("colour components must lie in 0..255");
  }
  if (blend == "additive") {
    c.blend = BlendMode::Additive;
  } else if (blend == "alpha") {
    c.blend = BlendMode::Alpha;
  } else {
    return fail("\"blend\" must be \"additive\" or \"alpha\"");
  }
  if (positions == "free") {
    c.positions = ParticleConfig::Positions::Free;
  } else if (positions == "relative") {
    c.positions = ParticleConfig::Positions::Relative;
  } else {
    return fail("\"positionType\" must be \"free\" or \"relative\"");
  }
  return c;
}

}  // namespace engine
