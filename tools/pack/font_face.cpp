/*
 * Pulls the first font out of a collection by copying its table directory and then its tables into
 * a new string. Every header, record and table range is checked against the input before the
 * output is built, so the copying loop reads without checks. Input that lacks the collection tag
 * is returned as it is, with no look at its tables.
 */
#include "tools/pack/font_face.h"

#include <cstdint>
#include <vector>

namespace {

uint32_t read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The cast matters where char is signed: a byte such as 0x80 would otherwise widen to 0xFFFFFF80
  // and overwrite the higher bytes.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

uint16_t read16(const std::string& bytes, size_t at) {
  return uint16_t(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

void write32(std::string& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = char(value >> (24 - 8 * i));
}

// The font check sum: the sum of the file as big-endian 32-bit words.
uint32_t checkSum(const std::string& bytes) {
  uint32_t sum = 0;
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) sum += read32(bytes, at);
  return sum;
}

// The 64-bit parameters keep the sum of two 32-bit file values from wrapping round to a small,
// passing number.
bool fits(const std::string& bytes, uint64_t at, uint64_t length) { return at + length <= bytes.size(); }

struct Table {
  uint32_t tag, sum, offset, length;
};

}  // namespace

std::optional<std::string> firstFace(const std::string& collection, std::string& error) {
  if (!fits(collection, 0, 12)) {
    error = "too short for a font";
    return std::nullopt;
  }
  if (collection.compare(0, 4, "ttcf") != 0) return collection;  // already a single font
  if (read32(collection, 8) == 0 || !fits(collection, 12, 4)) {
    error = "the collection holds no faces";
    return std::nullopt;
  }
  const uint32_t face = read32(collection, 12);
  if (!fits(collection, face, 12)) {
    error = "the first face lies outside the file";
    return std::nullopt;
  }
  const uint16_t count = read16(collection, face + 4);
  if (!fits(collection, face + 12, uint64_t(count) * 16)) {
    error = "the table directory lies outside the file";
    return std::nullopt;
  }
  std::vector<Table> tables;
  for (uint16_t i = 0; i < count; ++i) {
    const size_t record = face + 12 + size_t(i) * 16;
    Table table{read32(collection, record), read32(collection, record + 4), read32(collection, record + 8),
                read32(collection, record + 12)};
    // Table offsets count from the start of the collection, not from the face.
    if (!fits(collection, table.offset, table.length)) {
      error = "a table lies outside the file";
      return std::nullopt;
    }
    tables.push_back(table);
  }

  // Same header and directory, then each table at a 4-byte boundary.
  std::string font = collection.substr(face, 12 + size_t(count) * 16);
  size_t head = std::string::npos;
  for (uint16_t i = 0; i < count; ++i) {
    const Table& table = tables[i];
    const size_t record = 12 + size_t(i) * 16;
    write32(font, record + 8, uint32_t(font.size()));
    if (table.tag == 0x68656164 && table.length >= 12) head = font.size();  // 'head'
    font += collection.substr(table.offset, table.length);
    // Rounds up to a multiple of four, so 45 becomes 48 and 48 stays. The next table starts
    // aligned, and checkSum, which ignores a trailing partial word, covers the whole font.
    font.resize((font.size() + 3) & ~size_t(3), '\0');
  }
  if (head != std::string::npos) {
    // The adjustment field must count as zero in the sum; with the difference stored there, the
    // whole font adds up to 0xB1B0AFBA.
    write32(font, head + 8, 0);
    write32(font, head + 8, 0xB1B0AFBA - checkSum(font));
  }
  return font;
}
