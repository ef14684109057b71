// The encrypted key-value store: every value the game saves between runs,
// kept as text in table valDB of "UserData.db" in the writable folder.
// Reads fall back to the caller's default. A failed write is lost, and logged
// on stderr with its key and the store's error.
//
// Another connection may use the same file (a second instance of the game):
// a statement that meets its lock waits for it up to the busy timeout.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  // How long a statement waits for another connection's lock: long enough
  // for any statement of another instance of the game, short enough that a
  // lock nobody lets go of does not hold the game for long. Stores opened
  // after setBusyTimeout use its value.
  static constexpr int kBusyTimeoutMs = 5000;
  static void setBusyTimeout(int milliseconds);

  // Groups writes: all of them take effect or none does. A write that fails
  // inside the group makes commit roll the whole group back. Also speeds up
  // a run of reads, which then share one lock and one page cache.
  // Groups nest: only the outermost one commits, and its lock decides. A
  // group must end before Destroy closes its store.
  class Transaction {
   public:
    // A group that writes after it reads takes the write lock at its start
    // (Immediate), waiting for it like any lock: taken late, after its reads,
    // it could meet another writer that SQLite will not let it wait for.
    enum Lock { Deferred, Immediate };
    explicit Transaction(sqliteDB* db, Lock lock = Deferred);
    ~Transaction();  // rolls back unless committed
    bool commit();   // false when nothing was kept; a failed commit is logged
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    sqliteDB* db_;
    bool outermost_ = false;
    bool done_ = false;
  };

  // What one read found. Failed: a damaged page, which other keys may not
  // meet. FileUnreadable: the file as a whole stopped the read (another
  // connection's lock past the busy timeout, no database under our pass
  // phrase), and every further read fails the same way.
  enum class ReadStatus { Found, Missing, Failed, FileUnreadable };
  // The stored text of `key` into `text` when Found; a store that is not
  // ready finds nothing (Missing; FileUnreadable when its file is). A key
  // the damaged key index cannot find is looked for in the table itself.
  ReadStatus readString(const char* key, std::string& text);

  std::string getStringForKey(const char* key, const char* defaultValue);
  void setStringForKey(const char* key, const char* value);
  int getIntegerForKey(const char* key, int defaultValue);
  void setIntegerForKey(const char* key, int value);
  bool getBoolForKey(const char* key, bool defaultValue);
  void setBoolForKey(const char* key, bool value);
  double getDoubleForKey(const char* key, double defaultValue);
  void setDoubleForKey(const char* key, double value);
  // Adds `amount` to the int stored under `key` (missing or empty: the int
  // `defaultValue`, as a read would give) in one statement on what the file
  // holds, so what another connection added is kept. The sum keeps its low
  // 32 bits, as every stored int does.
  void addToIntegerForKey(const char* key, int64_t amount, int defaultValue = 0);

  // Gives every row of valDB to `visit`, name and text, in one pass over the
  // table: each page is decrypted once, where a read per key would decrypt
  // index pages again and again. Convert texts with storage/value_text.h.
  // False when the pass failed to start or broke off (a damaged page, a lock
  // past the busy timeout, another pass phrase): the rows it did not reach
  // may still be found by single reads. A store that is not ready visits
  // nothing and gives true, since single reads find nothing there either;
  // false when its file is unreadable.
  bool forEachValue(const std::function<void(std::string_view name, std::string_view text)>& visit);

  // Binary values, compressed, in table blobDB. Nothing in the game uses them.
  void setBlobEnable();
  bool setBlobForKey(const char* key, void* data, int length);
  // A buffer from malloc that the caller frees, or null with length 0 when
  // the key is missing or its stored blob is corrupt.
  void* getBlobForKey(const char* key, int& length);

  bool isReady() const { return ready_; }

  // A file that exists and could not be read when the store opened (held
  // locked past the busy timeout, under another pass phrase, not a database,
  // its first page damaged), or that the start-up's read of the progress
  // found so (markUnreadable), may hold progress the player cannot see: such
  // a store is never ready again, so for the rest of the run every read gives
  // its default and every write is refused (and logged), and the file stays
  // as it was. A missing or empty file is a new player's, not unreadable.
  bool isUnreadable() const { return unreadable_; }
  // The store's words for why, and the file's path, for the start-up's log line.
  const std::string& unreadableCause() const { return openError_; }
  const std::string& path() const { return path_; }
  // Gives the file up as unreadable, with the store's last error as the cause.
  void markUnreadable();

 private:
  explicit sqliteDB(const char* path);
  ~sqliteDB();
  sqliteDB(const sqliteDB&) = delete;
  sqliteDB& operator=(const sqliteDB&) = delete;

  std::optional<bool> tableExists(const char* name);  // nullopt when the schema cannot be read
  ReadStatus readWith(sqlite3_stmt* statement, const char* key, std::string& text);
  bool execute(const char* sql);
  sqlite3_stmt* cached(sqlite3_stmt*& slot, const char* sql);
  bool writeText(const char* key, const char* value);
  bool writeAllowed(const char* key);
  bool finishWrite(sqlite3_stmt* statement, const char* key);
  bool noteWrite(bool ok, const char* key);
  void beginGroup(Transaction::Lock lock);
  bool endGroup(bool keep);
  std::string error() const;

  sqlite3* db_ = nullptr;
  bool ready_ = false;
  bool blobReady_ = false;
  bool unreadable_ = false;
  std::string path_;
  std::string openError_;  // why the store is not ready
  // The open group of writes, counted from the outermost.
  struct Group {
    int depth = 0;
    bool failed = false;
    std::string error;  // why it failed
    bool logged = false;  // the failure's line is out
    int writes = 0;  // that went through, and the first one's key: for the line of a failed commit
    std::string firstKey;
  } group_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectUnindexed_ = nullptr;
  sqlite3_stmt* replace_ = nullptr;
  sqlite3_stmt* add_ = nullptr;
};
