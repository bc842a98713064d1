// The files around an SQLite preferences database: moving a database aside, the -wal and -shm
// beside it, which of them keeps it from being written, and reading what a damaged one still
// holds. Desktop and headless only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_cache.h"

struct sqlite3_stmt;

namespace engine::sqlite_files {

// "<file><suffix>".
std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix);
bool present(const std::filesystem::path& p);

// Renames the database and its -wal and -shm to "<file>.<why>-<UTC stamp>" (the -wal and -shm
// keep their suffix after that name, so the copy opens with its log). Nothing is deleted.
// Nothing when a rename fails (logged).
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file, std::string_view why);

// Before an open: a -wal or -shm that is no regular file (a folder) is moved aside, and one
// that is read-only beside a writable database (left by a run on a read-only database) is made
// writable again. Each repair is logged with the file it concerns.
void repair_companions(const std::filesystem::path& file);

// The first of the folder, the database, its -wal and -shm that this process cannot write, as
// the text to name in a message ("the folder /d", "/d/prefs.db-shm"); empty when all can be.
std::string read_only_part(const std::filesystem::path& file);

// A stored value as the cache keeps it; false (with why) for a kind the store never writes
// (blob, null) or an integer outside the int range.
bool column_value(sqlite3_stmt* statement, int column, PrefsValue& value, std::string& why);

// What a damaged database still gives: every row of its prefs table that reads back cleanly.
struct Salvage {
  std::vector<std::pair<std::string, PrefsValue>> values;
  int unreadable = 0;    // rows of no known kind or out of range, skipped
  int duplicates = 0;    // keys found twice (the one a lookup finds is kept)
  bool complete = true;  // false when a scan stopped at damage (rows behind it may be lost)
  std::string error;     // why nothing could be read at all
};
// Reads through a read-only connection and never writes to the file.
Salvage salvage(const std::filesystem::path& file);

}  // namespace engine::sqlite_files
