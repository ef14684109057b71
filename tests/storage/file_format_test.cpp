// The format pin's reading of the library's version, and what it does with
// the SQLCipher this build links (the other library: sqlcipher4_test.cpp).
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include "storage/file_format.h"

TEST(FileFormat, TheMajorVersionIsTheLeadingNumber) {
  struct Case {
    const char* text;
    int major;
  };
  const Case cases[] = {{"3.4.1", 3},  {"4.5.5 community", 4}, {"10.0.0", 10}, {"4", 4},
                        {"", 0},       {"community 4.5", 0},   {"v4.1", 0},    {"99999999999.1", 0}};
  for (const Case& c : cases) EXPECT_EQ(cipherMajorVersion(c.text), c.major) << c.text;
}

TEST(FileFormat, SqlcipherThreeNeedsNoPin) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  EXPECT_EQ(pinFileFormat(db), FormatPin::Unneeded);
  sqlite3_close(db);
}
