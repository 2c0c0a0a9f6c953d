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

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The in-memory map is the source of truth, loaded at open; every write lands there at once and
// Flush writes what changed since the last flush in one transaction. When the file cannot be used
// the store says so once and runs in memory only, leaving the file exactly as it was. Main thread only.
class KeyValueStore {
 public:
  // Real seconds a change may wait before FlushIfDue makes it durable.
  static constexpr double FLUSH_INTERVAL = 2.0;

  // Opens or creates the file (and its parent folders); never fails, see IsPersistent. An empty
  // path asks for a store in memory only (tests, simulated runs) and logs nothing.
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
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Makes every change since the last flush durable in one transaction; no SQL when nothing changed.
  // A failed flush is rolled back and keeps the changes pending for the next one.
  void Flush();
  // Called once per frame: flushes once changes have waited FLUSH_INTERVAL; free when clean.
  void FlushIfDue(double realNow);
  // Changes not yet durable (never true for a store running in memory only).
  bool IsDirty() const { return dirty_; }
  // False when the file could not be opened and the store runs in memory only.
  bool IsPersistent() const { return db_ != nullptr; }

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
  bool OpenFile(const std::string& filePath, std::string& error);
  bool Load(std::string& error);
  void CloseFile();
  bool WriteChanges(std::string& error);
  bool Run(sqlite3_stmt* statement);
  template <class T>
  const T* Find(std::string_view key) const;
  template <class T, class V>
  void Put(std::string_view key, V value);

  std::string path_;
  sqlite3* db_ = nullptr;  // null: in memory only
  Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
  Map entries_;
  std::vector<std::string> deletedKeys_;  // deleted since the last flush, each once
  bool deleteAllPending_ = false;         // DeleteAll since the last flush: the table is cleared first
  bool dirty_ = false;
  bool flushFailing_ = false;         // logs a failing flush once, not every retry
  std::optional<double> dirtySince_;  // real time FlushIfDue first saw the pending changes
};

}  // namespace engine
