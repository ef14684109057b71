// The packing tools on their own: the manifest parser, the packer's refusals (which
// must leave no half-written archive) and the font-face extraction.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "data_set_paths.h"
#include "tests/data/data_set.h"
#include "tools/pack/font_face.h"
#include "tools/pack/manifest.h"

namespace {

namespace fs = std::filesystem;

// The second entry has no line end after it and must still be read. Sources are kept as written,
// whether absolute or relative.
TEST(Manifest, ParsesEntriesAndSkipsEmptyLines) {
  std::vector<ManifestEntry> entries;
  std::string error;
  ASSERT_TRUE(parseManifest("Data/a.png\t/x/a.png\n\nLevel/p.json\tp.json", entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Data/a.png");
  EXPECT_EQ(entries[0].source, "/x/a.png");
  EXPECT_EQ(entries[1].name, "Level/p.json");
  EXPECT_EQ(entries[1].source, "p.json");
}

TEST(Manifest, RejectsBadLinesWithTheLineNumber) {
  const struct {
    const char* text;
    const char* error_part;
  } cases[] = {
      {"Data/a.png /x/a.png\n", "line 1: expected"},
      {"a\tx\n\tb\n", "line 2: entry name \"\""},
      {"/abs.png\tx\n", "not a plain relative path"},
      {"Data/../up.png\tx\n", "not a plain relative path"},
      {"Data/./a.png\tx\n", "not a plain relative path"},
      {"Data//a.png\tx\n", "not a plain relative path"},
      {"Data\\a.png\tx\n", "not a plain relative path"},
      {"Data/\tx\n", "not a plain relative path"},
      {"a.png\t\n", "no source file"},
      {"a.png\tx\nb.png\ty\na.png\tz\n", "line 3: entry \"a.png\" is listed twice"},
  };
  for (const auto& c : cases) {
    std::vector<ManifestEntry> entries;
    std::string error;
    EXPECT_FALSE(parseManifest(c.text, entries, error)) << c.text;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << c.text << " gave: " << error;
  }
}

// Gives each test its own source files in a temporary folder and runs the real packing program on
// them. The process id in the folder name keeps test processes that run side by side apart, and
// TearDown removes the folder with whatever the packer left in it.
class Packer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pelmora_pack_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    write("one.txt", "first file\n");
    // The explicit length is needed because the literal begins with a zero byte and would
    // otherwise give an empty string.
    write("two.bin", std::string("\0\1\2\3", 4));
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // packer, started later, then finds the whole file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // An existing out.zip is left in place before the run, which the refusal test relies on.
  RunResult pack(const std::string& manifest_text) {
    return runProgram({kPackTool, write("manifest.txt", manifest_text), output()});
  }
  std::string output() const { return (dir_ / "out.zip").string(); }

  fs::path dir_;
};

TEST_F(Packer, PacksEveryListedFileEncrypted) {
  const std::string one = (dir_ / "one.txt").string(), two = (dir_ / "two.bin").string();
  ASSERT_EQ(pack("Data/one.txt\t" + one + "\nData/media/two.bin\t" + two + "\n").status, 0);
  TestArchive archive(output(), kArchivePassword);
  ASSERT_TRUE(archive.isOpen());
  // The archive must keep the order of the manifest, as the two lists are compared element by
  // element.
  EXPECT_EQ(archive.names(), (std::vector<std::string>{"Data/one.txt", "Data/media/two.bin"}));
  EXPECT_EQ(archive.read("Data/one.txt").value_or(""), "first file\n");
  EXPECT_EQ(archive.read("Data/media/two.bin").value_or(""), std::string("\0\1\2\3", 4));
  EXPECT_FALSE(TestArchive(output(), "").read("Data/one.txt"));
}

TEST_F(Packer, RefusesBadInputAndLeavesNoArchive) {
  const std::string one = (dir_ / "one.txt").string();
  const std::string cases[] = {
      "",                                           // nothing to pack
      "Data/one.txt " + one + "\n",                 // no tab
      "Data/one.txt\t" + (dir_ / "absent").string() + "\n",  // missing source
      "Data/one.txt\t" + one + "\nData/one.txt\t" + one + "\n",  // listed twice
  };
  for (const std::string& manifest : cases) {
    // A file is planted at the output path before each run. The check below therefore proves that
    // a refused run removes an older archive too, and not merely that it wrote none.
    write("out.zip", "an archive from an earlier run");
    EXPECT_NE(pack(manifest).status, 0) << manifest;
    EXPECT_FALSE(fs::exists(output())) << "left an archive behind for: " << manifest;
  }
  EXPECT_NE(runProgram({kPackTool, (dir_ / "no_manifest").string(), output()}).status, 0);
  EXPECT_NE(runProgram({kPackTool}).status, 0);
}

// A minimal collection: the "ttcf" header, one face with a "head" table and a
// second table, the tables placed out of order and unaligned as a collection may.
std::string tinyCollection() {
  // Font files store their numbers with the high byte first, whatever the machine's own order.
  auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  auto be16 = [](uint16_t v) { return std::string{char(v >> 8), char(v)}; };
  const std::string head_table = std::string(54, '\x11');
  const std::string name_table = "abcde";  // 5 bytes: needs padding
  // This header is 16 bytes long: tag, version, face count and the offset of the one face, which
  // follows directly at 16.
  std::string ttc = "ttcf" + be32(0x00010000) + be32(1) + be32(16);
  // The collection header, the 12-byte face header and two 16-byte table records end at 60. So
  // "name" lies at 60 and "head" at 65, which is not a multiple of 4 and forces the extraction to
  // move it.
  const uint32_t directory_end = 16 + 12 + 2 * 16;
  const uint32_t name_at = directory_end, head_at = directory_end + 5;
  // The search fields follow from the table count: 2 * 16 = 32, the base-2 logarithm of 2 is 1,
  // and nothing remains beyond 32.
  ttc += be32(0x00010000) + be16(2) + be16(32) + be16(1) + be16(0);
  ttc += "head" + be32(0) + be32(head_at) + be32(54);
  ttc += "name" + be32(0) + be32(name_at) + be32(5);
  return ttc + name_table + head_table;
}

uint32_t word(const std::string& b, size_t at) {
  uint32_t v = 0;
  // The cast stops bytes from 0x80 up from being sign-extended and spoiling the higher bits. The
  // caller must make sure that four bytes exist at the position.
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(FontFace, TakesTheFirstFaceAsAPlainFont) {
  std::string error;
  const auto font = firstFace(tinyCollection(), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(word(*font, 0), 0x00010000u);
  ASSERT_GE(font->size(), 12u + 32u);
  // Records start after the 12-byte header and hold their offset at byte 8. This reads "head" from
  // the first record and "name" from the second, so the order of the records must survive the
  // extraction.
  const uint32_t head_at = word(*font, 12 + 8), name_at = word(*font, 12 + 16 + 8);
  EXPECT_EQ(head_at % 4, 0u);
  EXPECT_EQ(name_at % 4, 0u);
  ASSERT_LE(name_at + 5, font->size());
  EXPECT_EQ(font->substr(name_at, 5), "abcde");
  // Only the first 8 bytes are compared, because the check-sum adjustment in bytes 8 to 11 of
  // "head" is rewritten.
  EXPECT_EQ(font->substr(head_at, 8), std::string(8, '\x11'));
  EXPECT_EQ(font->size() % 4, 0u);
  uint32_t sum = 0;
  // The sum wraps modulo 2^32, as the font format's check sums do. It needs a size divisible by 4,
  // or the last word would reach past the end.
  for (size_t at = 0; at < font->size(); at += 4) sum += word(*font, at);
  EXPECT_EQ(sum, 0xB1B0AFBAu) << "head's check-sum adjustment is wrong";
}

TEST(FontFace, PlainFontComesBackUnchanged) {
  // Without the "ttcf" tag the bytes must pass through as they are. The filler holds no valid
  // table records, so looking into them would not work.
  const std::string plain = std::string("\0\1\0\0", 4) + std::string(40, 'x');
  std::string error;
  EXPECT_EQ(firstFace(plain, error).value_or(""), plain);
}

TEST(FontFace, RejectsMalformedCollections) {
  const std::string good = tinyCollection();
  std::string no_faces = good;
  // Byte 11 is the low byte of the face count, which turns 1 into 0.
  no_faces[11] = 0;  // face count 0
  std::string face_outside = good;
  // Byte 14 belongs to the face offset, which grows from 16 to 0x7F10 = 32528 in a file of 119
  // bytes.
  face_outside[14] = '\x7f';  // first face offset far beyond the end
  std::string table_outside = good;
  // The record of "head" starts at 28 and the low byte of its offset is at 39. Changing that byte
  // moves the table from 65 to 127, past the end at 119.
  table_outside[16 + 12 + 11] = '\x7f';  // head's offset beyond the end
  // The first two cases are cut short, one right after the tag and one inside the face header that
  // begins at 16.
  const std::string cases[] = {"ttcf", good.substr(0, 20), no_faces, face_outside, table_outside};
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(firstFace(bytes, error)) << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
