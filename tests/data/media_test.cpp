// Sounds and the star burst: the files are what their names say, and the particle
// description holds every member our engine reads, with the right shapes.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "data_set_paths.h"
#include "tests/data/data_set.h"

namespace {

std::string staged(const std::string& entry) {
  return readWholeFile(std::string(kStageDir) + "/" + entry).value_or("");
}

// An MP3 starts with an ID3 tag or straight with a frame sync.
bool looksLikeMp3(const std::string& bytes) {
  if (bytes.compare(0, 3, "ID3") == 0) return true;
  return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

TEST(Sounds, EachIsOfItsFormat) {
  for (const char* wav : {"Data/media/click.wav", "Data/media/cart.wav"}) {
    const std::string bytes = staged(wav);
    ASSERT_GT(bytes.size(), 44u) << wav;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << wav;
    EXPECT_EQ(bytes.substr(8, 4), "WAVE") << wav;
  }
  for (const char* mp3 : {"Data/media/solved.mp3", "Data/media/coin_sound.mp3", "Data/media/main_theme.mp3"})
    EXPECT_TRUE(looksLikeMp3(staged(mp3))) << mp3;
}

rapidjson::Document starBurst() {
  const std::string text = readWholeFile(std::string(kStringsDir) + "/../particles/stars.plist").value_or("");
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  return doc;
}

TEST(Particles, StarBurstHasEveryMemberInShape) {
  const rapidjson::Document doc = starBurst();
  ASSERT_FALSE(doc.HasParseError()) << "stars.plist is not JSON";
  ASSERT_TRUE(doc.IsObject());

  struct Member {
    const char* name;
    int numbers;  // array length; 0 for a single number
  };
  const Member members[] = {
      {"duration", 0},       {"maxParticles", 0},     {"emissionRate", 0},
      {"life", 2},           {"angle", 2},            {"speed", 2},
      {"startSize", 2},      {"endSize", 2},          {"startSpin", 2},
      {"endSpin", 2},        {"gravity", 2},          {"radialAccel", 2},
      {"tangentialAccel", 2}, {"sourcePositionVariance", 2}, {"startColor", 4},
      {"startColorVariance", 4}, {"endColor", 4},     {"endColorVariance", 4},
  };
  for (const Member& m : members) {
    ASSERT_TRUE(doc.HasMember(m.name)) << m.name;
    const auto& value = doc[m.name];
    if (m.numbers == 0) {
      EXPECT_TRUE(value.IsNumber()) << m.name;
      continue;
    }
    ASSERT_TRUE(value.IsArray() && value.Size() == unsigned(m.numbers)) << m.name;
    for (const auto& n : value.GetArray()) EXPECT_TRUE(n.IsNumber()) << m.name;
  }
  ASSERT_TRUE(doc.HasMember("texture") && doc["texture"].IsString());
  ASSERT_TRUE(doc.HasMember("blend") && doc["blend"].IsString());
  const std::string blend = doc["blend"].GetString();
  EXPECT_TRUE(blend == "additive" || blend == "alpha");
  ASSERT_TRUE(doc.HasMember("autoRemove") && doc["autoRemove"].IsBool());
  for (const char* color : {"startColor", "endColor"})
    for (const auto& channel : doc[color].GetArray())
      EXPECT_TRUE(channel.GetDouble() >= 0 && channel.GetDouble() <= 255) << color;
}

// The burst sits behind a star that pops every 0.5 s: it must be over, and gone,
// well before the next one, or bursts pile up.
TEST(Particles, StarBurstEndsOnItsOwn) {
  const rapidjson::Document doc = starBurst();
  ASSERT_TRUE(doc.IsObject() && doc.HasMember("duration") && doc.HasMember("life") && doc.HasMember("autoRemove"));
  const double duration = doc["duration"].GetDouble();
  const double longest_life = doc["life"][0].GetDouble() + doc["life"][1].GetDouble();
  EXPECT_GT(duration, 0) << "a burst, not an endless emitter";
  EXPECT_LE(duration + longest_life, 0.8);
  EXPECT_TRUE(doc["autoRemove"].GetBool());
}

}  // namespace
