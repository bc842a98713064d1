// Files around an SQLite preferences database: moving aside, repairing a -wal or -shm that
// blocks saving, naming what is read-only, salvaging what a damaged database holds.
#ifndef __EMSCRIPTEN__

#include "engine/prefs/sqlite_files.h"

#include <climits>
#include <ctime>
#include <map>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine::sqlite_files {
namespace fs = std::filesystem;

namespace {

std::string utc_stamp() {
  const std::time_t secs = static_cast<std::time_t>(UtcClock::now_ms() / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

fs::path free_name(const fs::path& file, std::string_view why, std::initializer_list<const char*> suffixes) {
  const std::string stamp = utc_stamp();
  for (int n = 1;; ++n) {
    std::string name = fmt::format("{}.{}-{}", file.string(), why, stamp);
    if (n > 1) name += fmt::format("-{}", n);
    bool taken = false;
    for (const char* s : suffixes) taken = taken || present(with_suffix(name, s));
    if (!taken) return name;
  }
}

bool writable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

// A read-only connection that never creates or changes a file: "mode=ro" reads the log too when
// its -shm can be had; "immutable" reads the main file alone.
sqlite3* open_read_only(const fs::path& file, bool immutable) {
  char* uri = sqlite3_mprintf("file:%s?mode=ro%s", file.c_str(), immutable ? "&immutable=1" : "");
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_free(uri);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// Scans the table in one direction, adding rows not seen yet; false when damage stopped it.
bool scan(sqlite3* db, const char* sql, std::map<std::string, PrefsValue>& rows, Salvage& out) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    out.error = sqlite3_errmsg(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    PrefsValue value;
    std::string why;
    if (!column_value(s, 1, value, why)) {
      if (!rows.count(key)) ++out.unreadable;
      continue;
    }
    rows.emplace(std::move(key), std::move(value));
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE;
}

}  // namespace

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::optional<fs::path> move_aside(const fs::path& file, std::string_view why) {
  const fs::path target = free_name(file, why, {"", "-wal", "-shm"});
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = with_suffix(file, suffix);
    if (!present(from)) continue;
    std::error_code ec;
    fs::rename(from, with_suffix(target, suffix), ec);
    if (ec) {
      Log::error(fmt::format("prefs: cannot move {} aside: {}", from.string(), ec.message()));
      return std::nullopt;
    }
  }
  return target;
}

void repair_companions(const fs::path& file) {
  std::error_code ec;
  const bool db_writable =
      present(file) && writable(file) && writable(file.parent_path().empty() ? "." : file.parent_path());
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path p = with_suffix(file, suffix);
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !fs::exists(st)) continue;
    if (!fs::is_regular_file(st)) {
      // SQLite cannot open its log or index there, and would fail the whole database.
      const fs::path target = free_name(p, "blocked", {""});
      fs::rename(p, target, ec);
      if (ec)
        Log::error(fmt::format(
            "prefs: {} is not a file and cannot be moved aside ({}); the saved game can only be read",
            p.string(), ec.message()));
      else
        Log::error(
            fmt::format("prefs: {} was not a file; moved it aside as {}", p.string(), target.string()));
      continue;
    }
    if (!db_writable || writable(p)) continue;
    // Left by a run on a read-only database: SQLite gives its -shm the database's mode, and
    // would keep this connection from writing for ever after.
    struct stat db_stat {};
    const mode_t mode = ::stat(file.c_str(), &db_stat) == 0 ? (db_stat.st_mode & 07777) : 0644;
    if (::chmod(p.c_str(), mode | S_IWUSR) == 0)
      Log::warning(
          fmt::format("prefs: {} was read-only (left so by an earlier run); made it writable", p.string()));
    else
      Log::error(fmt::format("prefs: {} is read-only and cannot be made writable; changes will not be saved",
                             p.string()));
  }
}

std::string read_only_part(const fs::path& file) {
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!writable(dir)) return "the folder " + dir.string();
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path p = with_suffix(file, suffix);
    if (present(p) && !writable(p)) return p.string();
  }
  return {};
}

bool column_value(sqlite3_stmt* s, int column, PrefsValue& value, std::string& why) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(s, column);
      if (v < INT_MIN || v > INT_MAX) {
        why = fmt::format("holds {}, outside the int range", v);
        return false;
      }
      value.kind = PrefsKind::Int;
      value.int_value = static_cast<int>(v);
      return true;
    }
    case SQLITE_FLOAT:
      value.kind = PrefsKind::Float;
      value.float_value = static_cast<float>(sqlite3_column_double(s, column));
      return true;
    case SQLITE_TEXT: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
      value.kind = PrefsKind::Text;
      value.text.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
      return true;
    }
    default:
      why = "holds a value of no known kind";
      return false;
  }
}

Salvage salvage(const fs::path& file) {
  Salvage out;
  sqlite3* db = open_read_only(file, false);
  if (db && sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
  }
  if (!db) db = open_read_only(file, true);
  if (!db) {
    out.error = "it cannot be opened";
    out.complete = false;
    return out;
  }
  std::map<std::string, PrefsValue> rows;
  // Forwards, then backwards: a damaged page in the middle stops one scan, not the other.
  out.complete = scan(db, "SELECT key, value FROM prefs ORDER BY key", rows, out);
  if (!out.complete) scan(db, "SELECT key, value FROM prefs ORDER BY key DESC", rows, out);
  // A key stored twice (rows out of order make lookups miss, so writes added a second row):
  // the row a lookup finds is the one that was written last.
  sqlite3_stmt* lookup = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &lookup, nullptr) == SQLITE_OK) {
    for (auto& [key, value] : rows) {
      sqlite3_bind_text(lookup, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      PrefsValue found;
      std::string why;
      if (sqlite3_step(lookup) == SQLITE_ROW && column_value(lookup, 0, found, why)) {
        const bool same = found.kind == value.kind && found.int_value == value.int_value &&
                          found.float_value == value.float_value && found.text == value.text;
        if (!same) {
          ++out.duplicates;
          value = std::move(found);
        }
      }
      sqlite3_reset(lookup);
    }
  }
  sqlite3_finalize(lookup);
  sqlite3_close(db);
  if (rows.empty() && !out.complete && out.error.empty()) out.error = "no row could be read";
  out.values.reserve(rows.size());
  for (auto& [key, value] : rows) out.values.emplace_back(key, std::move(value));
  return out;
}

}  // namespace engine::sqlite_files

#endif  // __EMSCRIPTEN__
