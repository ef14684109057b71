// The encrypted key-value store: every value the game saves between runs,
// kept as text in table valDB of "UserData.db" in the writable folder.
// Reads fall back to the caller's default; failed writes are lost silently.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class sqliteDB {
 public:
  // The singleton, opened on first use at the writable folder + "UserData.db".
  static sqliteDB* Share();
  // Opens the singleton on `path` unless one exists already. A null or empty
  // path gives a store that is not ready.
  static bool Create(const char* path);
  // Closes the database and forgets the singleton; the next Share opens it again.
  static void Destroy();
  // Where Share puts "UserData.db"; the working folder until set. Call it
  // before the first Share: the game passes the engine's writable path.
  static void setWritableFolder(const std::string& folder);
  // Where Share opens the store.
  static std::string sharedPath();

  // A store of its own at `path`, not the singleton: the start-up opens it
  // (the key derivation is the slow part) away from the main thread, reads
  // from it there, and hands it to Adopt on the main thread.
  struct Closer {
    void operator()(sqliteDB* db) const;
  };
  using Owned = std::unique_ptr<sqliteDB, Closer>;
  static Owned Open(const std::string& path);
  // Makes `store` the singleton; when there is one already, `store` is closed.
  static void Adopt(Owned store);

  // Groups writes: all of them take effect or none does. A write that fails
  // inside the group makes commit roll the whole group back. Also speeds up
  // a run of reads, which then share one lock and one page cache.
  // Groups nest: only the outermost one commits. A group must end before
  // Destroy closes its store.
  class Transaction {
   public:
    explicit Transaction(sqliteDB* db);
    ~Transaction();  // rolls back unless committed
    bool commit();   // false when nothing was kept
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    sqliteDB* db_;
    bool outermost_ = false;
    bool done_ = false;
  };

  std::string getStringForKey(const char* key, const char* defaultValue);
  void setStringForKey(const char* key, const char* value);
  int getIntegerForKey(const char* key, int defaultValue);
  void setIntegerForKey(const char* key, int value);
  bool getBoolForKey(const char* key, bool defaultValue);
  void setBoolForKey(const char* key, bool value);
  double getDoubleForKey(const char* key, double defaultValue);
  void setDoubleForKey(const char* key, double value);

  // Gives every row of valDB to `visit`, name and text, in one pass over the
  // table: each page is decrypted once, where a read per key would decrypt
  // index pages again and again. Convert texts with storage/value_text.h.
  // False when the pass broke off on a page it could not read: the rows it
  // did not reach may still be found by single reads. A store that cannot
  // read the table at all (not ready, another pass phrase) visits nothing
  // and gives true, since single reads find nothing there either.
  bool forEachValue(const std::function<void(std::string_view name, std::string_view text)>& visit);

  // Binary values, compressed, in table blobDB. Nothing in the game uses them.
  void setBlobEnable();
  bool setBlobForKey(const char* key, void* data, int length);
  // A buffer from malloc that the caller frees, or null with length 0 when
  // the key is missing or its stored blob is corrupt.
  void* getBlobForKey(const char* key, int& length);

  bool isReady() const { return ready_; }

 private:
  explicit sqliteDB(const char* path);
  ~sqliteDB();
  sqliteDB(const sqliteDB&) = delete;
  sqliteDB& operator=(const sqliteDB&) = delete;

  bool tableExists(const char* name);
  bool execute(const char* sql);
  sqlite3_stmt* cached(sqlite3_stmt*& slot, const char* sql);
  bool readText(const char* key, std::string& out);
  bool writeText(const char* key, const char* value);
  bool noteWrite(bool ok);

  sqlite3* db_ = nullptr;
  bool ready_ = false;
  bool blobReady_ = false;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* replace_ = nullptr;
};
