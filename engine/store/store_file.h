// The store's file on disk: how it is marked as ours, what it holds (found without writing a byte
// to it), and moving a file that is not ours, or is damaged, out of the way.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// SQLite's application id in the header of every store file ("QTRA"). Files from builds before it
// carry 0 and are recognised by their table instead.
inline constexpr int STORE_APPLICATION_ID = 0x51545241;
// The one table: a row holds exactly one of int_value and text_value, telling the key's kind.
inline constexpr const char* STORE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";
// Files SQLite keeps beside the store; they go with it wherever it goes.
inline constexpr std::array<std::string_view, 3> STORE_JOURNAL_SUFFIXES = {"-wal", "-shm", "-journal"};
// The writer lock beside the store (see WriterLock); never moved, never removed.
inline constexpr std::string_view STORE_LOCK_SUFFIX = "-lock";

using StoredValue = std::variant<int, std::string>;

struct StoreFileContents {
  enum class Verdict {
    Absent,      // no file yet
    Ours,        // a store of ours (or of an earlier build), every row read
    Damaged,     // not a database, or a damaged one of ours: `values` holds the rows that could be read
    Foreign,     // another program's SQLite file: nothing read from it
    Locked,      // another program holds the file locked past the wait: nothing read
    Unreadable,  // cannot be read at all (permissions, not a regular file, I/O error): nothing read
  };
  Verdict verdict = Verdict::Absent;
  std::string detail;       // why, for every verdict but Absent and Ours
  bool needsSetup = false;  // Absent or Ours: the table, the application id or WAL is still to be written
  std::vector<std::pair<std::string, StoredValue>> values;
  // One line for each row read other than as written: an int clamped to 32 bits, a row left out
  // because it holds no value or one of a kind the store never writes (a real, a text or blob in
  // the int column).
  std::vector<std::string> notes;
};

// Reads the file at `path` through a read-only connection, waiting up to `waitSeconds` for a lock
// another program holds. A read-only file or folder is still read. Rows with neither value, or
// with an int value of another kind, are skipped; an int beyond 32 bits is clamped (both noted).
StoreFileContents ReadStoreFile(const std::string& path, double waitSeconds);

// A name beside `path` that neither the file nor any of its journals is using yet:
// "<path>.aside-<UTC time>" (with "-2", "-3"… when taken).
std::string AsidePath(const std::string& path);
// Renames the file and its journals to `asidePath` (plus the same suffixes), bytes untouched.
// Files already moved by an earlier try are skipped, so a failed move can simply be tried again.
bool MoveAside(const std::string& path, const std::string& asidePath, std::string& error);

}  // namespace engine
