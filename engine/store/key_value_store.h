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

#include "engine/store/writer_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Whether the store's changes reach its file.
enum class StoreState {
  Saving,      // every flush makes the changes durable
  Retrying,    // the file cannot be written just now (read-only, locked, disk full): changes wait
               // for the next flush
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
// rows that could still be read. One process writes to a store file: a second copy of the game on
// the same folder plays on the saved values and saves nothing. Each of these is one log line.
// Beside the file live SQLite's journals and the writer lock (their suffixes: store_file.h).
class KeyValueStore {
 public:
  // Real seconds a change may wait before FlushIfDue makes it durable.
  static constexpr double FLUSH_INTERVAL = 2.0;
  // Real seconds Open waits for a lock another process holds (on the file or the writer lock).
  static constexpr double OPEN_WAIT = 0.5;

  // Opens or creates the file (and its parent folders); see State. An empty path asks for a store
  // in memory only (tests, simulated runs) and logs nothing.
  static std::unique_ptr<KeyValueStore> Open(const std::string& filePath);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key holds an int or a string; asking for the other kind gives the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Every key with its value, in key order.
  std::vector<std::pair<std::string, std::variant<int, std::string>>> Values() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Makes every change since the last flush durable in one transaction; no SQL when nothing changed.
  // A failed flush is rolled back and keeps the changes pending for the next one (Retrying).
  void Flush();
  // Called once per frame: flushes once changes have waited FLUSH_INTERVAL; free when clean.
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
  bool TryBecomeWriter(double lockWait, std::string& error);
  bool OpenWriter(std::string& error);
  void CloseFile();
  void StopSaving();
  void SaveFailed(const std::string& error);
  bool Saves() const { return state_ == StoreState::Saving || state_ == StoreState::Retrying; }
  bool WriteChanges(std::string& error);
  bool Run(sqlite3_stmt* statement);
  template <class T>
  const T* Find(std::string_view key) const;
  template <class T, class V>
  void Put(std::string_view key, V value);

  std::string path_;
  StoreState state_ = StoreState::MemoryOnly;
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
  bool flushFailing_ = false;         // logs a failing save once, not every retry
  std::optional<double> dirtySince_;  // real time FlushIfDue first saw the pending changes
};

}  // namespace engine
