// The persisted key-value store on one SQLite file.
//
// Schema: one table
//   kv(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)
// where a row holds exactly one of int_value and text_value, telling the key's kind. Rows with
// neither are skipped at load; an int_value beyond 32 bits is clamped.
//
// The file is in WAL mode with synchronous=NORMAL: a commit costs no fsync of the main file, and
// an app crash (even a kill right after Flush) keeps every committed transaction; only a power
// loss may drop the last ones, never leaving a half-written file. The file is checked and read
// before anything is written to it, so a foreign or damaged file is left exactly as it was.
#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// Runs one statement to the end; `firstValue` (if given) receives the first column of its first row.
bool Execute(sqlite3* db, const char* sql, std::string* firstValue, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW && firstValue) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    firstValue->assign(text ? reinterpret_cast<const char*>(text) : "");
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

void KeyValueStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& filePath) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  if (filePath.empty()) return store;
  std::string error;
  if (!store->OpenFile(filePath, error)) {
    log::Error("store: cannot open {}: {}; values are kept in memory only", filePath, error);
    store->CloseFile();
    store->entries_.clear();
  }
  return store;
}

KeyValueStore::~KeyValueStore() {
  Flush();
  CloseFile();
}

bool KeyValueStore::OpenFile(const std::string& filePath, std::string& error) {
  path_ = filePath;
  std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  std::error_code folderError;
  if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
  if (folderError) {
    error = folderError.message();
    return false;
  }
  if (sqlite3_open_v2(filePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  // SQLite falls back to read-only on a write-protected file; every later flush would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  // Another process holding the file (a second copy of the app) gets a short wait, not a stalled game.
  sqlite3_busy_timeout(db_, 100);

  // Reading and checking first: a foreign or damaged file fails before anything is written to it.
  std::string check;
  if (!Execute(db_, "PRAGMA quick_check(1)", &check, error)) return false;
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // the report stays one log line
    error = "damaged file: " + check;
    return false;
  }
  if (!Execute(db_, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)",
               nullptr, error))
    return false;
  struct Prepared {
    Statement& statement;
    const char* sql;
  };
  const Prepared statements[] = {
      {begin_, "BEGIN IMMEDIATE"},
      {commit_, "COMMIT"},
      {rollback_, "ROLLBACK"},
      {upsert_, "INSERT OR REPLACE INTO kv(key, int_value, text_value) VALUES(?1, ?2, ?3)"},
      {erase_, "DELETE FROM kv WHERE key = ?1"},
      {eraseAll_, "DELETE FROM kv"},
  };
  for (const Prepared& prepared : statements) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, prepared.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    prepared.statement.reset(raw);
  }
  if (!Load(error)) return false;

  std::string journalMode;
  if (!Execute(db_, "PRAGMA journal_mode=WAL", &journalMode, error)) return false;
  if (journalMode != "wal") {
    error = "WAL journal unavailable (" + journalMode + ")";
    return false;
  }
  return Execute(db_, "PRAGMA synchronous=NORMAL", nullptr, error);
}

bool KeyValueStore::Load(std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, int_value, text_value FROM kv", -1, &raw, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  Statement select(raw);
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string key(ColumnText(raw, 0));
    if (sqlite3_column_type(raw, 1) == SQLITE_INTEGER) {
      sqlite3_int64 value = std::clamp<sqlite3_int64>(sqlite3_column_int64(raw, 1), INT_MIN, INT_MAX);
      entries_.insert_or_assign(std::move(key), Entry{static_cast<int>(value)});
    } else if (sqlite3_column_type(raw, 2) != SQLITE_NULL) {
      entries_.insert_or_assign(std::move(key), Entry{std::string(ColumnText(raw, 2))});
    }
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void KeyValueStore::CloseFile() {
  for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) statement->reset();
  sqlite3_close(db_);
  db_ = nullptr;
}

// ---- reads and writes (memory only; Flush takes them to the file) ----

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second.value);
}

template <class T, class V>
void KeyValueStore::Put(std::string_view key, V value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{std::variant<int, std::string>(std::in_place_type<T>, value)}).first;
  } else if (T* current = std::get_if<T>(&it->second.value)) {
    if (*current == value) return;  // unchanged: nothing to flush
    *current = value;               // a string keeps its buffer
  } else {
    it->second.value.template emplace<T>(value);
  }
  if (!db_) return;
  it->second.dirty = true;
  dirty_ = true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put<int>(key, value); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put<std::string>(key, value); }

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  auto node = entries_.extract(it);
  if (!db_) return;
  if (std::find(deletedKeys_.begin(), deletedKeys_.end(), key) == deletedKeys_.end())
    deletedKeys_.push_back(std::move(node.key()));
  dirty_ = true;
}

void KeyValueStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  if (!db_) return;
  deletedKeys_.clear();
  deleteAllPending_ = true;
  dirty_ = true;
}

// ---- flushing ----

bool KeyValueStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

// Deletions go first so that a key deleted and then set again ends up set.
bool KeyValueStore::WriteChanges(std::string& error) {
  bool ok = Run(begin_.get());
  if (ok && deleteAllPending_) ok = Run(eraseAll_.get());
  for (auto key = deletedKeys_.begin(); ok && key != deletedKeys_.end(); ++key) {
    BindText(erase_.get(), 1, *key);
    ok = Run(erase_.get());
  }
  for (auto entry = entries_.begin(); ok && entry != entries_.end(); ++entry) {
    if (!entry->second.dirty) continue;
    sqlite3_stmt* upsert = upsert_.get();
    BindText(upsert, 1, entry->first);
    if (const int* number = std::get_if<int>(&entry->second.value)) {
      sqlite3_bind_int(upsert, 2, *number);
    } else {
      BindText(upsert, 3, std::get<std::string>(entry->second.value));
    }
    ok = Run(upsert);
  }
  if (ok) ok = Run(commit_.get());
  if (!ok) {
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Run(rollback_.get());
  }
  return ok;
}

void KeyValueStore::Flush() {
  if (!dirty_) return;
  dirtySince_.reset();  // a failed flush waits a full interval before FlushIfDue retries
  std::string error;
  if (!WriteChanges(error)) {
    if (!flushFailing_) log::Error("store: cannot save {}: {}; will retry", path_, error);
    flushFailing_ = true;
    return;
  }
  if (flushFailing_) log::Info("store: saving {} works again", path_);
  flushFailing_ = false;
  for (auto& [key, entry] : entries_) entry.dirty = false;
  deletedKeys_.clear();
  deleteAllPending_ = false;
  dirty_ = false;
}

void KeyValueStore::FlushIfDue(double realNow) {
  if (!dirty_) return;
  if (!dirtySince_) {
    dirtySince_ = realNow;
  } else if (realNow - *dirtySince_ >= FLUSH_INTERVAL) {
    Flush();
  }
}

}  // namespace engine
