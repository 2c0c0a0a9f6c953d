// The persisted key-value store on one SQLite file (schema and reading in store_file.cpp).
//
// The file is in WAL mode with synchronous=NORMAL: a commit costs no fsync of the main file, and
// an app crash (even a kill right after Flush) keeps every committed transaction; only a power
// loss may drop the last ones, never leaving a half-written file.
//
// A session writes to the file only once it holds the writer lock and has read the file (or found
// none, or moved a bad one aside): writing values it never read would overwrite saved progress.
#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/store_file.h"

namespace engine {
namespace {

// A flush waits this long (milliseconds) for another program's write lock: a short stall, not a
// stalled game.
constexpr int FLUSH_BUSY_WAIT_MS = 100;

constexpr const char* UPSERT_SQL = "INSERT OR REPLACE INTO kv(key, int_value, text_value) VALUES(?1, ?2, ?3)";

bool Execute(sqlite3* db, const char* sql, std::string* firstValue, std::string& error, int& code) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    code = sqlite3_errcode(db) & 0xff;
    return false;
  }
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW && firstValue) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    firstValue->assign(text ? reinterpret_cast<const char*>(text) : "");
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    code = rc & 0xff;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

// Failures that pass by themselves or with the device's help: another program's lock, a read-only
// file or folder, a full disk, an I/O error. Any other refusal (the table is a view, a trigger or
// a constraint rejects the row) comes from the file itself and will come again on every try.
bool PassesByItself(int code) {
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

const char* ToString(StoreState state) {
  switch (state) {
    case StoreState::Saving:
      return "saving";
    case StoreState::Retrying:
      return "retrying";
    case StoreState::Waiting:
      return "waiting";
    case StoreState::NotSaving:
      return "not saving";
    case StoreState::MemoryOnly:
      return "memory only";
  }
  return "memory only";
}

void KeyValueStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// ---- opening: the writer lock, reading the file, becoming its writer ----

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& filePath) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  if (!filePath.empty()) store->Start(filePath);
  return store;
}

KeyValueStore::~KeyValueStore() {
  Flush();
  if (state_ == StoreState::Waiting && dirty_)
    log::Error("store: {} stayed locked all session: this session's progress is not saved", path_);
  CloseFile();
}

void KeyValueStore::Start(const std::string& filePath) {
  path_ = filePath;
  state_ = StoreState::Retrying;
  std::error_code ignored;  // a folder that cannot be made shows in the lock's and the read's errors
  const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);

  std::string error;
  const WriterLock::Result lock = lock_.Acquire(path_ + std::string(STORE_LOCK_SUFFIX), OPEN_WAIT, error);
  StoreFileContents contents = ReadStoreFile(path_, OPEN_WAIT);
  if (contents.verdict == StoreFileContents::Verdict::Locked) {
    if (lock == WriterLock::Result::HeldByAnother) {
      StopSaving();
      return;
    }
    // The writer lock stays held: this session has changes to bring in once the file opens.
    log::Error(
        "store: cannot read {} yet: {}; this session plays on defaults and keeps trying, and once the file opens its "
        "progress joins what the file holds",
        path_, contents.detail);
    state_ = StoreState::Waiting;
    return;
  }
  if (!TakeContents(std::move(contents), false)) return;
  if (lock == WriterLock::Result::HeldByAnother) {
    StopSaving();
    return;
  }
  if (!TryBecomeWriter(0.0, error)) {
    if (state_ == StoreState::Retrying && !SetAsideUnwritable(error)) SaveFailed(error);
    return;
  }
  if (dirty_) Flush();
}

bool KeyValueStore::TakeContents(StoreFileContents contents, bool join) {
  using Verdict = StoreFileContents::Verdict;
  switch (contents.verdict) {
    case Verdict::Locked:
    case Verdict::Unreadable:
      log::Error("store: cannot read {}: {}; this session plays on {} and saves nothing, leaving the file as it is",
                 path_, contents.detail, join ? "what it has" : "defaults");
      state_ = StoreState::NotSaving;
      dirty_ = false;
      dirtySince_.reset();
      lock_.Release();  // a copy that can read the file may save to it
      return false;
    case Verdict::Damaged:
    case Verdict::Foreign:
      asidePath_ = AsidePath(path_);
      asideReason_ = fmt::format("{} ({})", contents.verdict == Verdict::Damaged ? "damaged" : "not this game's store",
                                 contents.detail);
      setupPending_ = true;
      break;
    case Verdict::Absent:
    case Verdict::Ours:
      setupPending_ = contents.needsSetup;
      break;
  }
  for (const std::string& note : contents.notes) log::Error("store: {}: {}", path_, note);
  // Rows saved from a damaged file are written to the fresh store that replaces it.
  const bool salvaged = contents.verdict == Verdict::Damaged;
  for (auto& [key, value] : contents.values) {
    auto it = entries_.find(key);
    if (!join || it == entries_.end()) {
      // A key the session deleted meanwhile stays deleted.
      if (join && (deleteAllPending_ || std::find(deletedKeys_.begin(), deletedKeys_.end(), key) != deletedKeys_.end()))
        continue;
      entries_.insert_or_assign(std::move(key), Entry{std::move(value), salvaged});
      continue;
    }
    // Both have it: the session's change, or what the key's rule makes of the two.
    const auto rule = mergeRules_.find(it->first);
    if (rule != mergeRules_.end() && rule->second) it->second.value = rule->second(value, it->second.value);
    it->second.dirty = true;
  }
  dirty_ = std::any_of(entries_.begin(), entries_.end(), [](const auto& entry) { return entry.second.dirty; }) ||
           !deletedKeys_.empty() || deleteAllPending_;
  return true;
}

bool KeyValueStore::TryReadLate() {
  StoreFileContents contents = ReadStoreFile(path_, 0.0);
  if (contents.verdict == StoreFileContents::Verdict::Locked) return false;
  state_ = StoreState::Retrying;
  lastReadTry_.reset();
  if (!TakeContents(std::move(contents), true)) return false;
  log::Info("store: {} can be read now; this session's progress joins the {} value{} it holds", path_, entries_.size(),
            entries_.size() == 1 ? "" : "s");
  Reloaded.Raise();
  return true;
}

bool KeyValueStore::TryBecomeWriter(double lockWait, std::string& error) {
  switch (lock_.Acquire(path_ + std::string(STORE_LOCK_SUFFIX), lockWait, error)) {
    case WriterLock::Result::Held:
      break;
    case WriterLock::Result::HeldByAnother:
      StopSaving();
      return false;
    case WriterLock::Result::Unavailable:
      errorCode_ = SQLITE_CANTOPEN;
      return false;
  }
  if (!asidePath_.empty()) {
    if (!MoveAside(path_, asidePath_, error)) {
      errorCode_ = SQLITE_CANTOPEN;
      return false;
    }
    log::Error("store: {} is {}; moved it aside unchanged to {} and saving to a fresh store{}", path_, asideReason_,
               asidePath_,
               entries_.empty()
                   ? ""
                   : fmt::format(" with the {} value{} read", entries_.size(), entries_.size() == 1 ? "" : "s"));
    asidePath_.clear();
  }
  if (!OpenWriter(error)) {
    CloseFile();
    return false;
  }
  state_ = StoreState::Saving;
  return true;
}

bool KeyValueStore::OpenWriter(std::string& error) {
  errorCode_ = SQLITE_OK;
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    errorCode_ = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
    return false;
  }
  // SQLite falls back to read-only on a write-protected file; every flush would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    errorCode_ = SQLITE_READONLY;
    return false;
  }
  sqlite3_busy_timeout(db_, FLUSH_BUSY_WAIT_MS);
  // A table that takes no rows (a view, say) shows before a byte is written, so that the file
  // can go aside as it was; a table still to be made is made below.
  sqlite3_stmt* probe = nullptr;
  const int probed = sqlite3_prepare_v2(db_, UPSERT_SQL, -1, &probe, nullptr);
  sqlite3_finalize(probe);
  if (probed != SQLITE_OK && std::string_view(sqlite3_errmsg(db_)).rfind("no such table", 0) != 0) {
    error = sqlite3_errmsg(db_);
    errorCode_ = probed & 0xff;
    return false;
  }
  std::string journalMode;
  if (!Execute(db_, "PRAGMA journal_mode=WAL", &journalMode, error, errorCode_)) return false;
  if (journalMode != "wal") {
    error = "WAL journal unavailable (" + journalMode + ")";
    errorCode_ = SQLITE_CANTOPEN;  // the file system's doing, not the file's
    return false;
  }
  if (!Execute(db_, "PRAGMA synchronous=NORMAL", nullptr, error, errorCode_)) return false;
  if (setupPending_) {
    const std::string markSql = fmt::format("PRAGMA application_id={}", STORE_APPLICATION_ID);
    int& code = errorCode_;
    const bool ok = Execute(db_, "BEGIN IMMEDIATE", nullptr, error, code) &&
                    Execute(db_, STORE_TABLE_SQL, nullptr, error, code) &&
                    Execute(db_, markSql.c_str(), nullptr, error, code) && Execute(db_, "COMMIT", nullptr, error, code);
    if (!ok) {
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    setupPending_ = false;
  }
  struct Prepared {
    Statement& statement;
    const char* sql;
  };
  const Prepared statements[] = {
      {begin_, "BEGIN IMMEDIATE"},
      {commit_, "COMMIT"},
      {rollback_, "ROLLBACK"},
      {upsert_, UPSERT_SQL},
      {erase_, "DELETE FROM kv WHERE key = ?1"},
      {eraseAll_, "DELETE FROM kv"},
  };
  for (const Prepared& prepared : statements) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, prepared.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      errorCode_ = sqlite3_errcode(db_) & 0xff;
      return false;
    }
    prepared.statement.reset(raw);
  }
  return true;
}

void KeyValueStore::CloseFile() {
  for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) statement->reset();
  sqlite3_close(db_);
  db_ = nullptr;
}

// The other copy's progress wins: this copy keeps its values for the session and drops its changes.
void KeyValueStore::StopSaving() {
  log::Error("store: another copy of the game is saving to {}; this copy plays on without saving", path_);
  state_ = StoreState::NotSaving;
  dirty_ = false;
  dirtySince_.reset();
}

bool KeyValueStore::SetAsideUnwritable(const std::string& error) {
  if (PassesByItself(errorCode_) || setAsideOnce_) return false;
  setAsideOnce_ = true;
  CloseFile();
  asidePath_ = AsidePath(path_);
  asideReason_ = fmt::format("not writable ({})", error);
  setupPending_ = true;
  // The fresh store gets every value, not only the changes.
  for (auto& [key, entry] : entries_) entry.dirty = true;
  deletedKeys_.clear();
  deleteAllPending_ = false;
  dirty_ = true;
  std::string again;
  if (!TryBecomeWriter(0.0, again)) {
    if (state_ == StoreState::Retrying) SaveFailed(again);
    return true;
  }
  Flush();
  return true;
}

void KeyValueStore::SaveFailed(const std::string& error) {
  if (!flushFailing_) log::Error("store: cannot save {}: {}; will retry", path_, error);
  flushFailing_ = true;
  state_ = StoreState::Retrying;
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
  if (!Saves()) return;
  it->second.dirty = true;
  dirty_ = true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

int KeyValueStore::GetIntOrReset(std::string_view key, int defaultValue) {
  if (const std::string* text = Find<std::string>(key)) {
    log::Error("store: \"{}\" holds the text \"{}\", not an integer: reset to {}", key, log::Prefix(*text),
               defaultValue);
    SetInt(key, defaultValue);
  }
  return GetInt(key, defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put<int>(key, value); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put<std::string>(key, value); }

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::vector<std::pair<std::string, StoredValue>> KeyValueStore::Values() const {
  std::vector<std::pair<std::string, StoredValue>> values;
  values.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) values.emplace_back(key, entry.value);
  std::ranges::sort(values, {}, &std::pair<std::string, StoredValue>::first);
  return values;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  auto node = entries_.extract(it);
  if (!Saves()) return;
  if (std::find(deletedKeys_.begin(), deletedKeys_.end(), key) == deletedKeys_.end())
    deletedKeys_.push_back(std::move(node.key()));
  dirty_ = true;
}

void KeyValueStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  if (!Saves()) return;
  deletedKeys_.clear();
  deleteAllPending_ = true;
  dirty_ = true;
}

void KeyValueStore::SetMergeRule(std::string_view key, MergeRule rule) {
  mergeRules_.insert_or_assign(std::string(key), std::move(rule));
}

StoredValue KeyValueStore::KeepGreater(const StoredValue& stored, const StoredValue& session) {
  const int* saved = std::get_if<int>(&stored);
  const int* played = std::get_if<int>(&session);
  return saved != nullptr && played != nullptr && *saved > *played ? stored : session;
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
    errorCode_ = sqlite3_errcode(db_) & 0xff;
    if (!sqlite3_get_autocommit(db_)) Run(rollback_.get());
  }
  return ok;
}

void KeyValueStore::Flush() {
  if (transactions_ > 0) return;  // the transaction's end flushes
  if (state_ == StoreState::Waiting && !TryReadLate()) return;
  if (!dirty_) return;
  dirtySince_.reset();  // a failed flush waits a full interval before FlushIfDue retries
  std::string error;
  if (!db_ && !TryBecomeWriter(0.0, error)) {
    if (state_ == StoreState::Retrying && !SetAsideUnwritable(error)) SaveFailed(error);
    return;
  }
  if (!WriteChanges(error)) {
    if (!SetAsideUnwritable(error)) SaveFailed(error);
    return;
  }
  if (flushFailing_) log::Info("store: saving {} works again", path_);
  flushFailing_ = false;
  state_ = StoreState::Saving;
  for (auto& [key, entry] : entries_) entry.dirty = false;
  deletedKeys_.clear();
  deleteAllPending_ = false;
  dirty_ = false;
}

void KeyValueStore::FlushIfDue(double realNow) {
  if (transactions_ > 0) return;
  if (state_ == StoreState::Waiting) {
    if (!lastReadTry_) lastReadTry_ = realNow;
    if (realNow - *lastReadTry_ < REREAD_INTERVAL) return;
    lastReadTry_ = realNow;
    if (TryReadLate()) Flush();
    return;
  }
  if (!dirty_) return;
  if (!dirtySince_) {
    dirtySince_ = realNow;
  } else if (realNow - *dirtySince_ >= FLUSH_INTERVAL) {
    Flush();
  }
}

}  // namespace engine
