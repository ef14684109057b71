// Blobs: compressed on the way in, and a damaged stored form reads as null.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "storage/blob_codec.h"
#include "storage/sqlite_db.h"
#include "tests/storage/raw_db.h"
#include "tests/storage/store_fixture.h"

using Buffer = std::unique_ptr<void, decltype(&std::free)>;

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Each char keeps
// the low eight bits of one draw.
static std::string randomBytes(size_t n) {
  std::mt19937 generator(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = char(generator());
  return bytes;
}

// Gives the text "<null>" for a null result, so that tests can compare strings. The string is
// built from length, not up to a NUL, and the buffer is released with free.
static std::string unpacked(const std::string& stored, int& length) {
  Buffer out(unpackBlob(stored.data(), stored.size(), length), &std::free);
  return out ? std::string(static_cast<char*>(out.get()), size_t(length)) : "<null>";
}

TEST(BlobCodec, RoundTripsEmptyRepetitiveAndIncompressibleData) {
  const std::string inputs[] = {"", "a", std::string(100000, 'z'), randomBytes(70000)};
  for (const std::string& input : inputs) {
    const std::optional<std::string> stored = packBlob(input.data(), input.size());
    ASSERT_TRUE(stored) << input.size();
    // Starts at a value no blob can have, which shows that unpackBlob itself sets the length, even
    // to 0 for the empty input.
    int length = -1;
    EXPECT_EQ(unpacked(*stored, length), input) << input.size();
    EXPECT_EQ(length, int(input.size()));
  }
  EXPECT_LT(packBlob(std::string(100000, 'z').data(), 100000)->size(), 1000u);
}

TEST(BlobCodec, RefusesNullDataWithALength) {
  // Null is refused only when a length claims there are bytes behind it; with length 0 it is
  // simply the empty blob.
  EXPECT_FALSE(packBlob(nullptr, 3));
  EXPECT_TRUE(packBlob(nullptr, 0));
}

TEST(BlobCodec, DamagedStoredFormsGiveNullAndLengthZero) {
  const std::string text = "the quick brown fox jumps over the lazy dog, the quick brown fox again";
  const std::string good = *packBlob(text.data(), text.size());
  std::string biggerSize = good, smallerSize = good, flipped = good, hugeSize = good;
  // The text has 70 bytes and the header's first byte is its lowest, so these two copies claim 71
  // and 69 over an unchanged body.
  biggerSize[0] = char(biggerSize[0] + 1);
  smallerSize[0] = char(smallerSize[0] - 1);
  // The literal holds no zero byte, so all four header bytes are replaced. Read lowest byte first
  // they make 2147483647, the largest int.
  hugeSize.replace(0, 4, "\xff\xff\xff\x7f");
  // Starts past the header, so the size stays right and only the body is wrong.
  for (size_t i = kBlobHeaderSize; i < flipped.size(); ++i) flipped[i] = char(flipped[i] ^ 0x5a);
  struct Case {
    const char* what;
    std::string stored;
  };
  const Case cases[] = {
      {"nothing", ""},
      {"half a header", good.substr(0, 2)},
      {"header only", good.substr(0, kBlobHeaderSize)},
      {"truncated body", good.substr(0, good.size() - 5)},
      {"size too big", biggerSize},
      {"size too small", smallerSize},
      {"size past any expansion", hugeSize},
      {"scrambled body", flipped},
      {"empty size with a body", std::string(4, '\0') + "xyz"},
  };
  for (const Case& c : cases) {
    int length = -1;
    EXPECT_EQ(unpacked(c.stored, length), "<null>") << c.what;
    EXPECT_EQ(length, 0) << c.what;
  }
}

using StoreBlobs = StoreFixture;

TEST_F(StoreBlobs, ABlobComesBackAsWritten) {
  // The half of zero bytes would be lost if anything treated the blob as a C string, and the quote
  // in the key would break a statement that pasted it in unescaped.
  std::string bytes = randomBytes(5000) + std::string(5000, '\0');
  ASSERT_TRUE(db->setBlobForKey("it's", bytes.data(), int(bytes.size())));
  int length = 0;
  Buffer out(db->getBlobForKey("it's", length), &std::free);
  ASSERT_TRUE(out);
  EXPECT_EQ(std::string(static_cast<char*>(out.get()), size_t(length)), bytes);
}

TEST_F(StoreBlobs, MissingKeysBadArgumentsAndDamagedRowsGiveNull) {
  char bytes[] = "abc";
  EXPECT_FALSE(db->setBlobForKey("k", bytes, -1));
  EXPECT_FALSE(db->setBlobForKey("k", nullptr, 3));
  EXPECT_FALSE(db->setBlobForKey(nullptr, bytes, 3));
  int length = -1;
  // None of the three refused writes may leave a row behind, so the key is still missing here.
  EXPECT_EQ(db->getBlobForKey("k", length), nullptr);
  EXPECT_EQ(length, 0);
  db->setBlobEnable();
  RawDb raw(path);
  // The length is given because the literal contains zero bytes: four of header, claiming 16, and
  // eight that do not unpack.
  ASSERT_TRUE(raw.putBlob("damaged", std::string("\x10\x00\x00\x00garbage!", 12)));
  length = -1;
  EXPECT_EQ(db->getBlobForKey("damaged", length), nullptr);
  EXPECT_EQ(length, 0);
}
