/*
 * Parses "key=value" tables from memory and through a file source, and checks the entries, the
 * pointers handed back and the size limits. The Table helper owns a parsed table and tells a hit
 * from a miss by the returned pointer, which the line cases rely on. One test parses on two
 * threads at once, and the limit tests capture log lines to see what was refused. StringData and
 * char_cmp, which split a line and order keys, are tested on their own.
 */
#include "text/string_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "text/file_source.h"
#include "text/log.h"

namespace {

// A table read from `text`, released at the end of the test.
struct Table {
  explicit Table(const std::string& text) : table(xnExtstrMini::ImportFromMemory(text.data(), int(text.size()))) {}
  ~Table() { xnExtstrMini::Free(table); }
  std::string operator[](const char* key) const { return table->GetString(key); }
  // A miss returns the key pointer itself and a hit points into the table's buffer, so addresses
  // are compared. Comparing text would misjudge an entry whose value equals its key.
  bool has(const char* key) const { return table->GetString(key) != key; }
  size_t size() const { return table->entries->size(); }
  xnExtstrMini* table;
};

struct LineCase {
  const char* file;
  const char* key;
  const char* value;  // null: the key must be absent
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.file)); }
};

class StringTableLines : public testing::TestWithParam<LineCase> {};

TEST_P(StringTableLines, GiveTheirValue) {
  const LineCase& c = GetParam();
  const Table table(c.file);
  if (c.value) {
    // Needed first, since operator[] gives the key's own text for a miss, which could pass for a
    // value.
    ASSERT_TRUE(table.has(c.key)) << c.file;
    EXPECT_EQ(table[c.key], c.value) << c.file;
  } else {
    EXPECT_FALSE(table.has(c.key)) << c.file;
  }
}

// Quotes at the two ends are stripped independently, so a value with just one of them still loses
// it. In "k=a//nb" the first slash has no n behind it and is kept, while the second pairs with the
// n and becomes a line feed.
INSTANTIATE_TEST_SUITE_P(
    Format, StringTableLines,
    testing::Values(LineCase{"shop_title=\"Hint store\"\n", "shop_title", "Hint store"},
                    LineCase{";shop_title=\"Hint store\"\n", "shop_title", nullptr},
                    LineCase{" ;key=value\n", " ;key", "value"},         // only the first byte makes a comment
                    LineCase{"a=b\n", "a", "b"},                         // three bytes are enough
                    LineCase{"a=\n", "a", nullptr},                      // two are not
                    LineCase{"ab=\n", "ab", ""},
                    LineCase{"no equals sign\n", "no equals sign", nullptr},
                    LineCase{"=value\n", "", "value"},                   // empty key
                    LineCase{"k = v \n", "k ", " v "},                   // nothing trimmed
                    LineCase{"k=a=b\n", "k", "a=b"},                     // split at the first "="
                    LineCase{"k=one/ntwo\n", "k", "one\ntwo"},
                    LineCase{"k=one\\ntwo\n", "k", "one\ntwo"},
                    LineCase{"k=one/n\\ntwo\n", "k", "one\n\ntwo"},      // escapes back to back
                    LineCase{"k=a//nb\n", "k", "a/\nb"},                 // scanning goes on behind the pair
                    LineCase{"k/ney=v\n", "k\ney", "v"},                 // escapes in the key too
                    LineCase{"k=ends/n\n", "k", "ends\n"},
                    LineCase{"k=trailing/\n", "k", "trailing/"},
                    LineCase{"k=\"\n", "k", ""},                         // one quote alone
                    LineCase{"k=\"\"\n", "k", ""},
                    LineCase{"k=\"open\n", "k", "open"},
                    LineCase{"k=close\"\n", "k", "close"},
                    LineCase{"k=say \"hi\" now\n", "k", "say \"hi\" now"},  // inner quotes stay
                    LineCase{"k=\"quoted\"\r\n", "k", "quoted\"\r"},  // carriage return kept, so the closing quote stays
                    LineCase{"k=v\r\n", "k", "v\r"},
                    LineCase{"first=1\nlast=no line feed", "last", "no line feed"},
                    LineCase{"\n\n\nk=v\n\n", "k", "v"}));

TEST(StringTable, ZeroByteEndsOnlyItsLine) {
  // The explicit 25 counts past the zero byte, at which the literal alone would end. "after" is
  // dropped with the rest of its line, and parsing resumes behind the line feed.
  const std::string text("k=before\0after\nnext=line\n", 25);
  const Table table(text);
  EXPECT_EQ(table["k"], "before");
  EXPECT_EQ(table["next"], "line");
}

TEST(StringTable, KeysIgnoreLetterCaseAndTheFirstDefinitionWins) {
  const Table table("Level_Title=first\nlevel_title=second\nLEVEL_TITLE=third\nother=x\n");
  EXPECT_EQ(table["LEVEL_TITLE"], "first");
  EXPECT_EQ(table["level_title"], "first");
  // Later duplicates are not stored: three spellings of one key and "other" make two entries.
  EXPECT_EQ(table.size(), 2u);
}

TEST(StringTable, MissingKeyGivesBackThePointerPassedIn) {
  const Table table("k=v\n");
  const char key[] = "absent";
  EXPECT_EQ(table.table->GetString(key), key);
  EXPECT_EQ(xnExtstrMini::GetString(nullptr, key), key);
  EXPECT_EQ(table.table->GetString(nullptr), nullptr);
}

TEST(StringTable, ValuesPointIntoTheCopiedBuffer) {
  std::string text = "k=v\n";
  const Table table(text);
  text[2] = 'X';  // the caller's bytes are not kept
  const char* value = table.table->GetString("k");
  EXPECT_STREQ(value, "v");
  // The two bounds show that the value points into the table's own text, so it must not be used
  // once the table is freed. The ten bytes leave room for a copy somewhat longer than the input.
  EXPECT_GE(value, table.table->text.get());
  EXPECT_LT(value, table.table->text.get() + text.size() + 10);
}

TEST(StringTable, EmptyOrInvalidInputGivesAnEmptyTable) {
  for (const auto& [data, count] : {std::pair<const void*, int>{nullptr, 10}, {"k=v\n", 0}, {"k=v\n", -5}}) {
    xnExtstrMini* table = xnExtstrMini::ImportFromMemory(data, count);
    // Unusable input still yields a table object, which has to be freed; Import, by contrast,
    // returns null for a file it cannot read.
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->entries->empty());
    xnExtstrMini::Free(table);
  }
  xnExtstrMini::Free(nullptr);  // a null table is ignored
}

TEST(StringTable, TablesParsedAtOnceDoNotShareState) {
  // Two long parses on two threads at once: a tokenizer with shared state would
  // hand one table the other's lines, or lose lines of both.
  const int kLines = 20000;
  // Lines look like "a17=a": the prefix is in both key and value, so either one gives away a line
  // from the other thread's text.
  auto text = [&](char prefix) {
    std::string t;
    for (int i = 0; i < kLines; ++i) t += prefix + std::to_string(i) + "=" + prefix + "\n";
    return t;
  };
  const std::string aText = text('a'), bText = text('b');
  // Each thread fills its own pointer, and both are read after the joins, so the test adds no data
  // race of its own.
  std::unique_ptr<Table> a, b;
  std::thread first([&] { a = std::make_unique<Table>(aText); });
  std::thread second([&] { b = std::make_unique<Table>(bText); });
  first.join();
  second.join();
  for (const auto& [table, prefix] : {std::pair{a.get(), 'a'}, std::pair{b.get(), 'b'}}) {
    // The count reveals lost lines, the loop below foreign ones.
    EXPECT_EQ(table->size(), size_t(kLines));
    for (const auto& [key, value] : *table->table->entries) {
      ASSERT_EQ(key[0], prefix) << key;
      ASSERT_EQ(std::string(value), std::string(1, prefix)) << key;
    }
  }
}

class MemoryFiles : public FileSource {
 public:
  std::string fullPathFor(const std::string& name) override { return name == "StringEN.txt" ? name : ""; }
  std::optional<std::string> read(const std::string& name) override {
    if (name != "StringEN.txt") return std::nullopt;
    return std::string("title=\"Pelmora\"\n");
  }
};

TEST(StringTable, ImportReadsThroughTheFileSource) {
  MemoryFiles files;
  xnExtstrMini* table = xnExtstrMini::Import("StringEN.txt", files);
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(table->GetString("TITLE"), "Pelmora");
  table->Free();
  EXPECT_EQ(xnExtstrMini::Import("StringTC.txt", files), nullptr);
  EXPECT_EQ(xnExtstrMini::Import(nullptr, files), nullptr);
}

// The log lines of a test, kept while it lives.
class KeptLog {
 public:
  // The sink is a static function without an object to write to, so the lines live in a
  // function-level static. They outlast the KeptLog, which is why tests clear them first.
  KeptLog() { setLogSink(keep); }
  ~KeptLog() { setLogSink(nullptr); }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> kept;
    return kept;
  }

 private:
  static void keep(const char* tag, const std::string& message) { lines().push_back(std::string(tag) + ": " + message); }
};

// Short lines "kN=v" up to `size` bytes in all.
std::string linesOf(size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i) text.append("k").append(std::to_string(i)).append("=v\n");
  // The loop stops at or past size, so this cuts and never pads; the last line may lose its end.
  text.resize(size, 'x');
  return text;
}

TEST(StringTableLimits, ATableOverTheLimitIsRefusedWhole) {
  KeptLog::lines().clear();
  KeptLog log;
  // These lines take at most nine bytes, so 262144 bytes hold more than 29000 of them.
  EXPECT_GT(Table(linesOf(xnExtstrMini::kMaxTableBytes)).size(), 20000u);
  EXPECT_TRUE(KeptLog::lines().empty());
  EXPECT_EQ(Table(linesOf(xnExtstrMini::kMaxTableBytes + 1)).size(), 0u);
  ASSERT_EQ(KeptLog::lines().size(), 1u);
  EXPECT_EQ(KeptLog::lines()[0],
            "text: a string table: a string table is at most 262144 bytes, this one has 262145; it is not read");

  // Read through a file source: no table, and the file is named.
  class HugeFile : public FileSource {
   public:
    std::string fullPathFor(const std::string& name) override { return name; }
    std::optional<std::string> read(const std::string&) override { return linesOf(20 << 20); }
  } files;
  EXPECT_EQ(xnExtstrMini::Import("StringEN.txt", files), nullptr);
  ASSERT_EQ(KeptLog::lines().size(), 2u);
  // rfind with position 0 can match at the start alone, which makes this a prefix test; the rest
  // of the message is left open.
  EXPECT_EQ(KeptLog::lines()[1].rfind("text: StringEN.txt: a string table is at most 262144 bytes, this one has 20971520", 0),
            0u)
      << KeptLog::lines()[1];
}

TEST(StringTableLimits, ALineOverTheLimitIsLeftOutAndTheRestRead) {
  KeptLog::lines().clear();
  KeptLog log;
  // "longest=" is 8 bytes, so this line has exactly 1024 and is kept; "long=" is 5 bytes and makes
  // 1025 with its 1020 letters.
  const std::string longest = "longest=" + std::string(xnExtstrMini::kMaxLineBytes - 8, 'x');
  const std::string tooLong = "long=" + std::string(xnExtstrMini::kMaxLineBytes - 4, 'x');
  const Table table("a=1\n" + tooLong + "\n" + longest + "\nb=2");
  EXPECT_EQ(table["a"], "1");
  EXPECT_EQ(table["b"], "2");
  EXPECT_EQ(table["longest"].size(), xnExtstrMini::kMaxLineBytes - 8);
  EXPECT_FALSE(table.has("long"));
  EXPECT_EQ(KeptLog::lines(), std::vector<std::string>{"text: a string table: line 2 is longer than 1024 bytes; it is left out"});
}

TEST(StringData, SplitsInPlaceOrLeavesBothNull) {
  char line[] = "key=\"value\"";
  const StringData pair(line);
  EXPECT_STREQ(pair.name, "key");
  EXPECT_STREQ(pair.value, "value");
  // No copy is made: name is the start of the line itself, which is why the line must be a
  // writable array.
  EXPECT_EQ(pair.name, line);
  // strcpy returns its destination, so each buffer is filled inside the list; delete[] accepts the
  // null one.
  for (char* empty : {static_cast<char*>(nullptr), std::strcpy(new char[1], ""), std::strcpy(new char[8], "no pair")}) {
    const StringData none(empty);
    EXPECT_EQ(none.name, nullptr);
    EXPECT_EQ(none.value, nullptr);
    delete[] empty;
  }
}

TEST(CharCmp, OrdersWithoutRegardToAsciiCase) {
  const char_cmp less;
  // Neither spelling is less than the other, which is how an ordered container with this
  // comparison sees them as one key.
  EXPECT_FALSE(less("ABC", "abc"));
  EXPECT_FALSE(less("abc", "ABC"));
  EXPECT_TRUE(less("abc", "ABD"));
  EXPECT_TRUE(less("ab", "abc"));
  EXPECT_TRUE(less("Z", "\xC3\xA9"));  // bytes above ASCII compare unsigned, unfolded
}

}  // namespace
