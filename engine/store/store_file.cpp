// The store's file: reading it without writing a byte, and moving it aside.
//
// Reading is done on a read-only connection, so a foreign or damaged file is never altered (a
// read-write connection would checkpoint a foreign WAL on close). A file we cannot write is read
// as an immutable file when no WAL is left over (exact then): reading it the usual way would make
// its WAL files, as read-only as the file, and saving would still fail once the file is writable.
// The same read is the fallback where SQLite cannot make those files (a read-only folder).
//
// The connection is in writable_schema mode, a recovery mode that lets a truncated file be read up
// to its damage (it writes nothing: the connection is read-only).
#include "engine/store/store_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Verdict = StoreFileContents::Verdict;

constexpr std::string_view STORE_COLUMNS = "key,int_value,text_value";

Verdict VerdictFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Verdict::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Verdict::Locked;
    default:
      return Verdict::Unreadable;
  }
}

class ReadConnection {
 public:
  ReadConnection(const std::string& uri, double waitSeconds) {
    opened_ = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (opened_ != SQLITE_OK) return;
    sqlite3_busy_timeout(db_, static_cast<int>(waitSeconds * 1000.0));
    sqlite3_exec(db_, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  }
  ~ReadConnection() { sqlite3_close(db_); }
  ReadConnection(const ReadConnection&) = delete;
  ReadConnection& operator=(const ReadConnection&) = delete;

  // SQLITE_OK when open, else the failure, with `error` set.
  int Opened(std::string& error) const {
    if (opened_ != SQLITE_OK) error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return opened_;
  }
  // Runs `sql` to the end; `first` receives the first column of its first row ("" for NULL).
  int Query(const char* sql, std::string& first, std::string& error) const {
    first.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (text && first.empty()) first = reinterpret_cast<const char*>(text);
      }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  // Appends the table's rows in rowid order (or reversed, skipping the keys already read) up to
  // the first failure: a damaged page stops one direction, not the other.
  int ReadRows(bool reversed, std::vector<std::pair<std::string, StoredValue>>& values, std::vector<std::string>& notes,
               std::string& error) const {
    const char* sql = reversed ? "SELECT key, int_value, text_value FROM kv ORDER BY rowid DESC"
                               : "SELECT key, int_value, text_value FROM kv ORDER BY rowid";
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    const size_t readBefore = values.size();
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      std::string key(Text(statement, 0));
      const auto known = values.begin() + static_cast<std::ptrdiff_t>(readBefore);
      if (reversed && std::any_of(values.begin(), known, [&](const auto& value) { return value.first == key; }))
        continue;
      const int intType = sqlite3_column_type(statement, 1);
      if (intType == SQLITE_INTEGER) {
        const sqlite3_int64 read = sqlite3_column_int64(statement, 1);
        const sqlite3_int64 number = std::clamp<sqlite3_int64>(read, INT_MIN, INT_MAX);
        if (number != read)
          notes.push_back(fmt::format("\"{}\" holds {}, beyond 32 bits: {} is used", log::Prefix(key), read, number));
        values.emplace_back(std::move(key), StoredValue(static_cast<int>(number)));
      } else if (intType != SQLITE_NULL) {
        notes.push_back(fmt::format("\"{}\" holds {} where an integer belongs: it is left out", log::Prefix(key),
                                    KindName(intType)));
      } else if (sqlite3_column_type(statement, 2) != SQLITE_NULL) {
        values.emplace_back(std::move(key), StoredValue(std::string(Text(statement, 2))));
      } else {
        notes.push_back(fmt::format("\"{}\" holds no value: it is left out", log::Prefix(key)));
      }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

 private:
  static const char* KindName(int type) {
    switch (type) {
      case SQLITE_FLOAT:
        return "a real number";
      case SQLITE_TEXT:
        return "a text";
      default:
        return "bytes";
    }
  }
  static std::string_view Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column))};
  }

  sqlite3* db_ = nullptr;
  int opened_ = SQLITE_OK;
};

StoreFileContents Failed(int rc, std::string detail) {
  StoreFileContents contents;
  contents.verdict = VerdictFor(rc);
  contents.detail = std::move(detail);
  return contents;
}

StoreFileContents Read(const std::string& uri, double waitSeconds) {
  ReadConnection db(uri, waitSeconds);
  std::string error, applicationId, journalMode, otherTables, columns, check;
  int rc = db.Opened(error);
  if (rc == SQLITE_OK) rc = db.Query("PRAGMA application_id", applicationId, error);
  if (rc == SQLITE_OK) rc = db.Query("PRAGMA journal_mode", journalMode, error);
  if (rc == SQLITE_OK)
    rc =
        db.Query("SELECT group_concat(name, ', ') FROM sqlite_schema WHERE name NOT IN ('kv', 'sqlite_autoindex_kv_1')",
                 otherTables, error);
  if (rc == SQLITE_OK) rc = db.Query("SELECT group_concat(name, ',') FROM pragma_table_info('kv')", columns, error);
  if (rc != SQLITE_OK) return Failed(rc, error);

  StoreFileContents contents;
  const int id = static_cast<int>(std::strtoll(applicationId.c_str(), nullptr, 10));
  if (id != STORE_APPLICATION_ID && id != 0) {
    contents.detail = fmt::format("application id {:#010x}", static_cast<unsigned>(id));
  } else if (!otherTables.empty()) {
    contents.detail = "holds " + otherTables;
  } else if (!columns.empty() && columns != STORE_COLUMNS) {
    contents.detail = "table kv has the columns " + columns;
  }
  if (!contents.detail.empty()) {
    contents.verdict = Verdict::Foreign;
    return contents;
  }

  // The rows come first so that a damaged file of ours still gives what it can.
  contents.verdict = Verdict::Ours;
  if (!columns.empty()) {
    rc = db.ReadRows(false, contents.values, contents.notes, error);
    std::string ignored;
    if (VerdictFor(rc) == Verdict::Damaged) db.ReadRows(true, contents.values, contents.notes, ignored);
    if (rc != SQLITE_OK) {
      if (VerdictFor(rc) != Verdict::Damaged) return Failed(rc, error);
      contents.verdict = Verdict::Damaged;
      contents.detail = error;
      return contents;
    }
  }
  rc = db.Query("PRAGMA quick_check(1)", check, error);
  if (rc != SQLITE_OK && VerdictFor(rc) != Verdict::Damaged) return Failed(rc, error);
  if (rc != SQLITE_OK || check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // the report stays one log line
    contents.verdict = Verdict::Damaged;
    contents.detail = rc != SQLITE_OK ? error : check;
    return contents;
  }
  contents.needsSetup = id != STORE_APPLICATION_ID || columns.empty() || journalMode != "wal";
  return contents;
}

// "file:" URI of a path: the characters a URI gives a meaning to are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + query;
}

bool HasLeftoverWal(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path + "-wal", error);
  return !error && size > 0;
}

}  // namespace

StoreFileContents ReadStoreFile(const std::string& path, double waitSeconds) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    StoreFileContents absent;
    absent.needsSetup = true;
    return absent;
  }
  if (error) return Failed(SQLITE_CANTOPEN, error.message());
  if (status.type() != fs::file_type::regular) return Failed(SQLITE_CANTOPEN, "not a regular file");

  const bool leftoverWal = HasLeftoverWal(path);
  const std::string folder = fs::path(path).parent_path().string();
  const bool writable = access(path.c_str(), W_OK) == 0 && access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
  if (!writable && !leftoverWal) return Read(FileUri(path, "?immutable=1"), waitSeconds);
  StoreFileContents contents = Read(FileUri(path, ""), waitSeconds);
  if (contents.verdict == Verdict::Unreadable && !leftoverWal) {
    StoreFileContents immutable = Read(FileUri(path, "?immutable=1"), waitSeconds);
    if (immutable.verdict != Verdict::Unreadable) return immutable;
  }
  return contents;
}

std::string AsidePath(const std::string& path) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stem = fmt::format("{}.aside-{:%Y%m%dT%H%M%SZ}", path, now);
  const auto taken = [](const std::string& candidate) {
    std::error_code error;
    if (fs::exists(candidate, error)) return true;
    return std::any_of(STORE_JOURNAL_SUFFIXES.begin(), STORE_JOURNAL_SUFFIXES.end(),
                       [&](std::string_view suffix) { return fs::exists(candidate + std::string(suffix), error); });
  };
  std::string candidate = stem;
  for (int n = 2; taken(candidate); ++n) candidate = fmt::format("{}-{}", stem, n);
  return candidate;
}

bool MoveAside(const std::string& path, const std::string& asidePath, std::string& error) {
  // The file goes first, so that a file that cannot move keeps its journals; every journal must
  // follow it, as one left beside a fresh store would be replayed into that store.
  const std::string_view suffixes[] = {"", STORE_JOURNAL_SUFFIXES[0], STORE_JOURNAL_SUFFIXES[1],
                                       STORE_JOURNAL_SUFFIXES[2]};
  for (std::string_view suffix : suffixes) {
    const std::string from = path + std::string(suffix);
    std::error_code status;
    if (!fs::exists(fs::symlink_status(from, status))) continue;
    std::error_code renamed;
    fs::rename(from, asidePath + std::string(suffix), renamed);
    if (renamed) {
      error = fmt::format("cannot move {} aside: {}", from, renamed.message());
      return false;
    }
  }
  return true;
}

}  // namespace engine
