// The persisted key-value store: ints and strings by key, read from memory, made durable in SQLite by Flush.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/store/store_file.h"
#include "engine/store/writer_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Whether the store's changes reach its file.
enum class StoreState {
  Saving,      // every flush makes the changes durable
  Retrying,    // the file cannot be written just now (read-only, locked, disk full): changes wait
               // for the next flush
  Waiting,     // another program held the file locked past the wait at open, so nothing of it is
               // read yet: the session plays on defaults, keeps its changes, and joins them to what
               // the file holds once it can be read (see MergeRule)
  NotSaving,   // this session saves nothing: another copy of the game saves to this file, or the
               // file could not be read and writing would lose what it holds
  MemoryOnly,  // no file was asked for
};
const char* ToString(StoreState state);

// The in-memory map is the source of truth, loaded at open; every write lands there at once and
// Flush writes what changed since the last flush in one transaction. Main thread only.
//
// Opening never fails and never loses stored data. Whatever can be read is read (a read-only file
// or folder, a file another program holds locked for a moment). A file that is not a database of
// ours, or a damaged one, is moved aside unchanged and a fresh store takes its place, holding the
// rows that could still be read; so is a file that reads but refuses every write for a reason of its
// own (not a lock, not a full disk). One process writes to a store file: a second copy of the game
// on the same folder plays on the saved values and saves nothing. Each of these is one log line.
// Beside the file live SQLite's journals and the writer lock (their suffixes: store_file.h).
class KeyValueStore {
 public:
  // Real seconds a change may wait before FlushIfDue makes it durable.
  static constexpr double FLUSH_INTERVAL = 2.0;
  // Real seconds Open waits for a lock another process holds (on the file or the writer lock).
  static constexpr double OPEN_WAIT = 0.5;
  // Real seconds between two tries to read a file that was locked at open; a try never waits.
  static constexpr double REREAD_INTERVAL = 1.0;

  // The value to keep for a key that this session changed while the file could not be read yet,
  // given what the file turned out to hold and what the session has. Without a rule the session's
  // value is kept. Keys the session did not touch simply take the file's value.
  using MergeRule = std::function<StoredValue(const StoredValue& stored, const StoredValue& session)>;

  // Writes made while one is open become durable together: flushes asked for meanwhile (and the
  // periodic one) wait for the outermost to close, which flushes at once.
  class Transaction {
   public:
    explicit Transaction(KeyValueStore& store) : store_(store) { ++store_.transactions_; }
    ~Transaction() {
      if (--store_.transactions_ == 0) store_.Flush();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    KeyValueStore& store_;
  };

  // Raised when values read late (Waiting) have joined the session's: anything read from the store
  // before may have changed since.
  Event<> Reloaded{"store Reloaded handler"};

  // Opens or creates the file (and its parent folders); see State. An empty path asks for a store
  // in memory only (tests, simulated runs) and logs nothing.
  static std::unique_ptr<KeyValueStore> Open(const std::string& filePath);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key holds an int or a string; asking for the other kind gives the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // As GetInt, but a key that holds a text is reset: one log line, and `defaultValue` stored.
  int GetIntOrReset(std::string_view key, int defaultValue);
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Every key with its value, in key order.
  std::vector<std::pair<std::string, StoredValue>> Values() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // See MergeRule; a later rule for the same key replaces the earlier one.
  void SetMergeRule(std::string_view key, MergeRule rule);
  // A rule: the greater of two ints (a best score, a flag set once); the session's value otherwise.
  static StoredValue KeepGreater(const StoredValue& stored, const StoredValue& session);

  // Makes every change since the last flush durable in one transaction; no SQL when nothing changed.
  // A failed flush is rolled back and keeps the changes pending for the next one (Retrying).
  void Flush();
  // Called once per frame: flushes once changes have waited FLUSH_INTERVAL; free when clean. While
  // Waiting, tries to read the file every REREAD_INTERVAL instead.
  void FlushIfDue(double realNow);
  // Changes not yet durable (never true for a store that saves nothing).
  bool IsDirty() const { return dirty_; }
  StoreState State() const { return state_; }
  // True while flushes reach the file.
  bool IsWritable() const { return state_ == StoreState::Saving; }

 private:
  struct Entry {
    std::variant<int, std::string> value;
    bool dirty = false;  // changed since the last successful flush
  };
  // Lets find() take a string_view without building a std::string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  KeyValueStore() = default;
  void Start(const std::string& filePath);
  // Takes what was read from the file; false (logged) when it cannot be read at all. `join`: the
  // session has played meanwhile, and its changes join the values read.
  bool TakeContents(StoreFileContents contents, bool join);
  // While Waiting: reads the file without waiting; true once its values have joined the session's.
  bool TryReadLate();
  bool TryBecomeWriter(double lockWait, std::string& error);
  bool OpenWriter(std::string& error);
  void CloseFile();
  void StopSaving();
  void SaveFailed(const std::string& error);
  // A write the file refused for a reason of its own: it is moved aside like a foreign file and a
  // fresh store takes everything. False when that was done once already, or cannot be done now.
  bool SetAsideUnwritable(const std::string& error);
  bool Saves() const {
    return state_ == StoreState::Saving || state_ == StoreState::Retrying || state_ == StoreState::Waiting;
  }
  bool WriteChanges(std::string& error);
  bool Run(sqlite3_stmt* statement);
  template <class T>
  const T* Find(std::string_view key) const;
  template <class T, class V>
  void Put(std::string_view key, V value);

  std::string path_;
  StoreState state_ = StoreState::MemoryOnly;
  int errorCode_ = 0;  // SQLite's primary code of the last failure that set an error text
  WriterLock lock_;
  sqlite3* db_ = nullptr;      // the writer connection, once this process writes to the file
  bool setupPending_ = false;  // the table, the application id or WAL is still to be written
  std::string asidePath_;      // non-empty while the file found at open is still to be moved there
  std::string asideReason_;    // why, for the log line said once it has moved
  Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
  Map entries_;
  std::vector<std::string> deletedKeys_;  // deleted since the last flush, each once
  bool deleteAllPending_ = false;         // DeleteAll since the last flush: the table is cleared first
  bool dirty_ = false;
  bool flushFailing_ = false;          // logs a failing save once, not every retry
  std::optional<double> dirtySince_;   // real time FlushIfDue first saw the pending changes
  std::optional<double> lastReadTry_;  // real time of the last try to read a file locked at open
  std::unordered_map<std::string, MergeRule, KeyHash, std::equal_to<>> mergeRules_;
  int transactions_ = 0;       // open Transactions
  bool setAsideOnce_ = false;  // an unwritable file was moved aside in this session
};

}  // namespace engine
