// The catalogue proof on small hand-made catalogues: each fault is named with
// its level, sound levels raise nothing beyond the short count.
#include "tools/levels/verify.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/catalogue.h"

namespace {

// Three levels of pack 1 whose fewest moves are plain to see:
// the tutorial (block down, cart out); a two-cell block up one (then out);
// a long block that must go down once a short one has cleared row 5.
struct Row {
  // The numbers are strings, as in the catalogue's JSON, which lets a case spell a bad one such as
  // "02".
  std::string board, puzzle, minmove, pack;
};
// minmove counts the drive out and does not fall from level to level: 2, 2, 3. The fault cases
// start from this order, and the summary figures checked below come from it.
const std::vector<Row> kSound = {
    {"0,2,1,1,2 3,0,0,0,3", "1", "2", "1"},
    {"0,2,1,1,2 3,1,0,0,2", "2", "2", "1"},
    {"0,2,1,1,2 2,0,0,0,3 2,5,1,0,2", "3", "3", "1"},
};

// Nothing is escaped here, so a row must not hold quotes or backslashes.
std::string json(const std::vector<Row>& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    // The comma goes before every row but the first. The std::string is needed because two
    // character pointers cannot be added.
    out += (i ? "," : "") + std::string("{\"board\":\"") + rows[i].board + "\",\"puzzle\":\"" + rows[i].puzzle +
           "\",\"minmove\":\"" + rows[i].minmove + "\",\"pack\":\"" + rows[i].pack + "\"}";
  }
  return out + "]";
}

struct Outcome {
  int faults;
  std::string text;
};

// Catches the report in a string, so that a failed check can print all of it beside the count.
Outcome verify(const std::string& text) {
  std::ostringstream out;
  VerifyOptions options;
  options.jobs = 2;
  const int faults = verifyCatalogue(text, options, out);
  return {faults, out.str()};
}

// Every catalogue made from three rows draws this fault, however sound its levels are.
constexpr const char* kShort = "catalogue holds 3 levels, expected 24384";

TEST(Verify, SoundLevelsRaiseOnlyTheShortCount) {
  const Outcome o = verify(json(kSound));
  // The one fault is the short count; the pack line is a summary and adds nothing to the number.
  EXPECT_EQ(o.faults, 1) << o.text;
  EXPECT_NE(o.text.find(kShort), std::string::npos) << o.text;
  EXPECT_NE(o.text.find("pack 1: 3 levels, minmove min 2, median 2, max 3"), std::string::npos) << o.text;
}

struct FaultCase {
  const char* name;
  // Edits a copy of kSound in place, before it is turned into JSON.
  std::function<void(std::vector<Row>&)> spoil;
  const char* expected;  // a line the report must hold
};

const FaultCase kFaultCases[] = {
    {"wrong minmove", [](auto& r) { r[2].minmove = "4"; }, "level 2 minmove is 4 but the fewest moves are 3"},
    {"minmove not decimal", [](auto& r) { r[1].minmove = "02"; }, "level 1 minmove \"02\" is not a plain decimal number"},
    {"order falls", [](auto& r) { std::swap(r[1], r[2]), r[1].puzzle = "2", r[2].puzzle = "3"; },
     "level 2 minmove 2 is below the previous level's 3"},
    {"wrong pack", [](auto& r) { r[1].pack = "2"; }, "level 1 pack is \"2\", expected \"1\""},
    {"wrong puzzle", [](auto& r) { r[2].puzzle = "2"; }, "level 2 puzzle is \"2\", expected \"3\""},
    {"same position, other block order", [](auto& r) { r[2].board = "3,1,0,0,2 0,2,1,1,2"; r[2].minmove = "2"; },
     "level 2 is the same position as level 1"},
    {"reachable by sliding", [](auto& r) { r[1].board = "0,2,1,1,2 2,0,0,0,3 4,5,1,0,2"; },
     "level 2 can be reached by sliding blocks from level 1"},
    // The short block can also stand under the long one, which then needs two moves.
    {"not a hardest position", [](auto& r) { r[1].board = "0,2,1,1,2 2,0,0,0,3 3,5,1,0,2"; },
     "level 1 is not a hardest position of its cluster: it needs 2 moves, another position 3"},
    {"a smaller cluster later at one minmove", [](auto& r) { r.insert(r.begin() + 2, Row{"0,2,1,1,2 2,0,0,0,3", "3", "2", "1"});
       r[3].puzzle = "4"; },
     "level 2 has a cluster of 14 positions, smaller than the previous level's 21 at the same minmove"},
    {"already won", [](auto& r) { r[1].board = "0,2,1,1,2 3,3,0,0,2"; }, "level 1 board \"0,2,1,1,2 3,3,0,0,2\": already won"},
    {"doubled space", [](auto& r) { r[1].board = "0,2,1,1,2  3,1,0,0,2"; }, "level 1 board \"0,2,1,1,2  3,1,0,0,2\":"},
    {"overlapping blocks", [](auto& r) { r[1].board = "0,2,1,1,2 1,1,0,0,2"; }, "level 1 board \"0,2,1,1,2 1,1,0,0,2\":"},
    {"no way out", [](auto& r) { r[1].board = "0,2,1,1,2 4,2,1,0,2"; }, "level 1 cannot be solved"},
    {"tutorial replaced", [](auto& r) { std::swap(r[0], r[1]); r[0].puzzle = "1"; r[1].puzzle = "2"; },
     "level 0 is not the tutorial board \"0,2,1,1,2 3,0,0,0,3\""},
};

TEST(Verify, EachFaultIsNamedWithItsLevel) {
  for (const FaultCase& c : kFaultCases) {
    // A fresh copy for each case, so no edit carries over to the next.
    std::vector<Row> rows = kSound;
    c.spoil(rows);
    const Outcome o = verify(json(rows));
    // The short count is one fault and the spoiled level adds at least one; a single edit may
    // break several rules, so the exact number is left open.
    EXPECT_GE(o.faults, 2) << c.name << '\n' << o.text;
    EXPECT_NE(o.text.find(c.expected), std::string::npos) << c.name << '\n' << o.text;
    // The total printed in the report has to match the returned count.
    EXPECT_NE(o.text.find(std::to_string(o.faults) + " faults"), std::string::npos) << c.name << '\n' << o.text;
  }
}

// Input that is not a catalogue at all: one clear line, a fault count, no crash.
TEST(Verify, MalformedFilesGetAClearMessage) {
  const std::string sound = json(kSound);
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"", "not a valid JSON file"},
      {"[{\"board\":\"0,2,1,1,2 3,0,0,0,3\",}]", "not a valid JSON file"},
      {"[1, 2] // note", "not a valid JSON file"},
      {"[\"\xff\"]", "not a valid JSON file"},
      {"{\"board\":\"x\"}", "the top level must be an array"},
      {"[7]", "level 0 is not a JSON object"},
      {"[{\"board\":\"0,2,1,1,2 3,0,0,0,3\",\"puzzle\":\"1\",\"minmove\":2,\"pack\":\"1\"}]",
       "level 0 member \"minmove\" is not a string"},
      {"[{\"board\":\"0,2,1,1,2 3,0,0,0,3\",\"puzzle\":\"1\",\"pack\":\"1\"}]", "level 0 lacks the member \"minmove\""},
      {"[{\"board\":\"0,2,1,1,2 3,0,0,0,3\",\"puzzle\":\"1\",\"minmove\":\"2\",\"pack\":\"1\",\"pack\":\"1\"}]",
       "level 0 has the member \"pack\" twice"},
      {"[{\"board\":\"0,2,1,1,2 3,0,0,0,3\",\"puzzle\":\"1\",\"minmove\":\"2\",\"pack\":\"1\",\"hint\":\"x\"}]",
       "level 0 has an unexpected member \"hint\""},
      {"[{\"board\":\"0,2,1,1,2 3,0,0,0,3,x\",\"puzzle\":\"1\",\"minmove\":\"2\",\"pack\":\"1\"}]", "level 0 board"},
      // Nested far deeper than a recursive parser's stack allows: refused, or read and found wanting.
      {std::string(130000, '['), "not a valid JSON file"},
      {std::string(130000, '[') + std::string(130000, ']'), "level 0 is not a JSON object"},
  };
  for (const auto& c : cases) {
    const Outcome o = verify(c.text);
    EXPECT_GE(o.faults, 1) << c.text;
    EXPECT_NE(o.text.find(c.expected), std::string::npos) << c.text << '\n' << o.text;
  }
}

// A file of more levels than the game has is refused at its count: none of
// them is searched (a 100 MB file went through 609,600 levels).
TEST(Verify, MoreLevelsThanTheGameStopAtTheCount) {
  const std::vector<Row> rows(kLevelCount + 1, kSound[0]);
  const Outcome o = verify(json(rows));
  EXPECT_EQ(o.faults, 1);
  EXPECT_EQ(o.text, "catalogue holds 24385 levels, expected 24384; nothing further checked\n1 faults\n");
}

// A field of a megabyte is named by its start and its length, on a short line.
TEST(Verify, OverlongFieldsAreEchoedCut) {
  const std::string huge(1000000, '7');
  const struct {
    const char* name;
    std::function<void(Row&)> spoil;
    std::string expected;
  } cases[] = {
      {"puzzle", [&](Row& r) { r.puzzle = huge; },
       "level 1 puzzle is \"" + huge.substr(0, 200) + "...\" (1000000 bytes), expected \"2\""},
      {"board", [&](Row& r) { r.board = "0,2,1,1,2 3,1,0,0," + huge; },
       "level 1 board \"0,2,1,1,2 3,1,0,0," + huge.substr(0, 200 - 18) + "...\" (1000018 bytes): "},
  };
  for (const auto& c : cases) {
    std::vector<Row> rows = kSound;
    c.spoil(rows[1]);
    const Outcome o = verify(json(rows));
    EXPECT_NE(o.text.find(c.expected), std::string::npos) << c.name << '\n' << o.text.substr(0, 2000);
    EXPECT_LT(o.text.size(), 5000u) << c.name;
  }
}

}  // namespace
