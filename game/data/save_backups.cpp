// Backups, restore, export and import of the whole saved state (the store's every key).
#include "game/data/save_backups.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/backup_shelf.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/save_code.h"
#include "game/frame/send.h"

namespace curio {
namespace {

// Keeps dated copies of the whole preferences store on a shelf, puts one back on request, and
// moves the same state in and out as a save code. Restore and import share one path: decode, let
// the running game save itself, take a backup, and only then replace the store. From then on the
// game writes to a memory store and RestartPending reports true. Shelf, export path and restart
// flag live in one shared State; without a shelf, backup, restore and import are refused, while
// export still works.
struct State {
  std::unique_ptr<engine::BackupShelf> shelf;
  std::string export_file;
  bool restart = false;
};

// Built on first use, so callers do not depend on the order in which static objects are
// initialised.
State& state() {
  static State s;
  return s;
}

// Takes the text id before the message, while SaveResult is filled in the order ok, message, text
// id, arg.
SaveResult Said(bool ok, const char* text_id, std::string message, std::string arg = {}) {
  return {ok, std::move(message), text_id, std::move(arg)};
}

// Why a code was refused, for the player.
SaveResult Refused(const engine::DecodedSave& d) {
  std::string message = d.error + ". Nothing was changed.";
  switch (d.fault) {
    case engine::SaveCodeFault::Newer:
      return Said(false, "saves.refused_newer", std::move(message), std::to_string(d.version));
    case engine::SaveCodeFault::Damaged:
      return Said(false, "saves.refused_damaged", std::move(message));
    case engine::SaveCodeFault::TooLong:
      return Said(false, "saves.refused_long", std::move(message));
    case engine::SaveCodeFault::Foreign:
    case engine::SaveCodeFault::None:
      break;
  }
  // Reached for Foreign and None, so a refusal without a more specific fault still gets a text id.
  return Said(false, "saves.refused_foreign", std::move(message));
}

// The running game keeps some of its state in memory until it saves (the income period, the
// boosts' clocks): what a hide of the tab writes is written before a snapshot is taken.
void SaveRunningGame() { Send::SendMsg(SendType::SaveGame); }

// Copies every key with its value and sorts by key, so equal states give equal entry lists
// whatever order the store iterates in.
engine::SaveEntries Snapshot() {
  engine::SaveEntries entries;
  engine::PrefsStore::current().for_each([&](std::string_view key, const engine::PrefsValue& value) {
    entries.emplace_back(std::string(key), value);
  });
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

std::tm Utc(std::int64_t secs) {
  const auto t = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

// "20261224T105500Z-daily": time first, so ids sort by time.
bool ParseId(const std::string& id, SaveBackup& out) {
  // The shortest id accepted is a 16-character stamp, a dash and one character of kind, 18 in all.
  // The size test must come first because the indexing after it relies on it.
  if (id.size() < 18 || id[8] != 'T' || id[15] != 'Z' || id[16] != '-') return false;
  std::tm tm{};
  // With the digit positions checked here, std::stoi below cannot throw.
  for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u, 12u, 13u, 14u})
    if (id[i] < '0' || id[i] > '9') return false;
  auto num = [&](std::size_t at, std::size_t n) { return std::stoi(id.substr(at, n)); };
  // std::tm counts years from 1900 and months from 0: 2026 becomes 126 and month 12 becomes 11.
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(4, 2) - 1;
  tm.tm_mday = num(6, 2);
  tm.tm_hour = num(9, 2);
  tm.tm_min = num(11, 2);
  tm.tm_sec = num(13, 2);
  out.id = id;
  // timegm reads the fields as UTC, where mktime would apply the local time zone.
  out.time = static_cast<std::int64_t>(timegm(&tm));
  // "daily-2" is cut to "daily" below, while "before-restore" keeps its dash because "restore" is
  // not all digits.
  std::string kind = id.substr(17);
  // A second backup in the same second carries "-2" after its kind.
  if (const auto dash = kind.rfind('-'); dash != std::string::npos && dash + 1 < kind.size() &&
                                         std::all_of(kind.begin() + static_cast<long>(dash) + 1, kind.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; }))
    kind.resize(dash);
  out.kind = kind;
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The label comes from the converted time, not from the id's digits, so a month of 13 shows as
  // January of the next year.
  const std::tm t = Utc(out.time);
  out.label = fmt::format("{} {} {} {:02}:{:02} - {}", t.tm_mday, months[t.tm_mon % 12], t.tm_year + 1900,
                          t.tm_hour, t.tm_min, out.kind);
  return true;
}

// Joins the current UTC second and the kind, then counts up from 2 while the id is taken: if the
// shelf has "20261224T105500Z-daily", the result is "20261224T105500Z-daily-2".
std::string NewId(std::string_view kind) {
  const std::tm t = Utc(engine::UtcClock::now_ms() / 1000);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &t);
  std::vector<std::string> taken = state().shelf ? state().shelf->ids() : std::vector<std::string>{};
  std::string id = fmt::format("{}-{}", stamp, kind);
  for (int n = 2; std::find(taken.begin(), taken.end(), id) != taken.end(); ++n)
    id = fmt::format("{}-{}-{}", stamp, kind, n);
  return id;
}

// Walks the list newest first and removes this kind's backups beyond the first keep: with keep 3,
// the fourth and older ones go. Other kinds are not counted. List returns its own vector, so
// removing from the shelf does not disturb the loop.
void Prune(std::string_view kind, int keep) {
  int seen = 0;
  for (const SaveBackup& b : SaveBackups::List()) {
    if (b.kind != kind) continue;
    if (++seen > keep) state().shelf->remove(b.id);
  }
}

// Writes entries as the whole saved state, durably, and cuts the running game off the store.
void Replace(const engine::SaveEntries& entries) {
  engine::PrefsStore& store = engine::PrefsStore::current();
  // Without this, keys absent from the new entries would survive and mix the old game into the new
  // one.
  store.delete_all();
  for (const auto& [key, value] : entries) {
    switch (value.kind) {
      case engine::PrefsKind::Int:
        store.set_int(key, value.int_value);
        break;
      case engine::PrefsKind::Float:
        store.set_float(key, value.float_value);
        break;
      case engine::PrefsKind::Text:
        store.set_string(key, value.text);
        break;
    }
  }
  // Must precede the swap below, after which the current store is a different object.
  store.flush();
  // The managers still hold the old state and would write it back (on change, on quit): from
  // here on their writes go to memory, and the game starts again.
  engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
  state().restart = true;
}

}  // namespace

// Takes ownership of the shelf; a null one turns backups off.
void SaveBackups::SetShelf(std::unique_ptr<engine::BackupShelf> shelf) { state().shelf = std::move(shelf); }

// Ids that ParseId rejects are left out, so they are neither listed nor pruned. Descending id
// order puts the newest first because an id starts with its time.
std::vector<SaveBackup> SaveBackups::List() {
  std::vector<SaveBackup> out;
  if (!state().shelf) return out;
  for (const std::string& id : state().shelf->ids()) {
    SaveBackup b;
    if (ParseId(id, b)) out.push_back(std::move(b));
  }
  std::sort(out.begin(), out.end(), [](const SaveBackup& a, const SaveBackup& b) { return a.id > b.id; });
  return out;
}

// An empty store counts as success, so Restore and ImportCode, which stop when this fails, still
// work on a fresh game.
SaveResult SaveBackups::TakeBackup(std::string_view kind) {
  if (!state().shelf) return Said(false, "saves.no_shelf", "There is no place to keep backups.");
  const engine::SaveEntries entries = Snapshot();
  // An empty game (a first start, or a store that could not be opened) is nothing to keep, and
  // a backup of it would push a real one out.
  if (entries.empty()) return Said(true, "saves.nothing_yet", "There is nothing to back up yet.");
  const std::string id = NewId(kind);
  if (!state().shelf->write(id, engine::encode_save_code(entries)))
    return Said(false, "saves.backup_failed", "The backup could not be written.");
  // Pruning follows a successful write, so a failed backup does not cost an older one.
  Prune(kind, kind == "daily" ? kDailyKept : kOtherKept);
  engine::Log::info("prefs: backup " + id + " taken");
  return Said(true, "saves.backup_taken", "A backup was taken.");
}

void SaveBackups::TakeDailyBackup() {
  if (!state().shelf) return;
  const std::tm today = Utc(engine::UtcClock::now_ms() / 1000);
  for (const SaveBackup& b : List()) {
    const std::tm t = Utc(b.time);
    // tm_yday repeats every year, so the year is compared too. Both dates are UTC, so the day
    // changes at UTC midnight.
    if (b.kind == "daily" && t.tm_year == today.tm_year && t.tm_yday == today.tm_yday) return;
  }
  TakeBackup("daily");
}

SaveResult SaveBackups::Restore(const std::string& id) {
  if (!state().shelf) return Said(false, "saves.no_backups", "There is no backup to restore.");
  // Read into memory before TakeBackup runs, since its pruning may remove this very backup if it
  // is an old "before-restore" one.
  const std::optional<std::string> code = state().shelf->read(id);
  if (!code) return Said(false, "saves.backup_gone", "That backup no longer exists. Nothing was changed.");
  const engine::DecodedSave decoded = engine::decode_save_code(*code);
  if (!decoded.ok) {
    engine::Log::error("prefs: the backup " + id + " cannot be read: " + decoded.error);
    return Said(false, "saves.backup_unreadable",
                fmt::format("That backup cannot be read ({}). Nothing was changed.", decoded.error));
  }
  // The save comes before the backup, so that the backup also holds what the game had only in
  // memory.
  SaveRunningGame();
  const SaveResult before = TakeBackup("before-restore");
  if (!before.ok)
    return Said(false, "saves.no_backup_taken",
                "No backup of the current game could be taken, so nothing was changed.");
  Replace(decoded.entries);
  SaveBackup b;
  // Only the label is wanted; if the id does not parse, the label stays empty and the id is shown
  // instead.
  ParseId(id, b);
  engine::Log::info(fmt::format("prefs: restored the backup {} ({} values)", id, decoded.entries.size()));
  const std::string label = b.label.empty() ? id : b.label;
  return Said(true, "saves.restored", fmt::format("The game of {} is back.", label), label);
}

std::string SaveBackups::ExportCode() {
  SaveRunningGame();
  return engine::encode_save_code(Snapshot());
}

// A trial run of the decoding in ImportCode that stores nothing; on success arg carries the number
// of values.
SaveResult SaveBackups::CheckCode(std::string_view text) {
  const engine::DecodedSave decoded = engine::decode_save_code(text);
  if (!decoded.ok) return Refused(decoded);
  return Said(true, "saves.code_ok", "This save code can be imported.",
              std::to_string(decoded.entries.size()));
}

SaveResult SaveBackups::ImportCode(std::string_view text) {
  const engine::DecodedSave decoded = engine::decode_save_code(text);
  // A refused code returns here, before the running game is asked to save or a backup is taken.
  if (!decoded.ok) {
    engine::Log::warning("prefs: import refused: " + decoded.error);
    return Refused(decoded);
  }
  SaveRunningGame();
  // With no shelf set this fails, and the import stops with the store not replaced.
  const SaveResult before = TakeBackup("before-import");
  if (!before.ok)
    return Said(false, "saves.no_backup_taken",
                "No backup of the current game could be taken, so nothing was changed.");
  Replace(decoded.entries);
  engine::Log::info(fmt::format("prefs: imported a save code of {} values", decoded.entries.size()));
  return Said(true, "saves.imported", "The imported game is loaded.");
}

void SaveBackups::SetExportFile(std::string path) { state().export_file = std::move(path); }

const std::string& SaveBackups::ExportFile() { return state().export_file; }

// Writes a ".tmp" file next to the target and renames it into place, so a failed write leaves an
// earlier export as it was.
SaveResult SaveBackups::WriteExportFile(const std::string& code) {
  namespace fs = std::filesystem;
  const std::string& file = state().export_file;
  if (file.empty()) return Said(false, "saves.no_file", "This version keeps no save file.");
  const fs::path path(file);
  const fs::path tmp = fs::path(file + ".tmp");
  std::error_code ec;
  // The error is not examined here: if the folder cannot be made, opening the temporary file fails
  // and is reported below.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << code;
    // Flushing brings out a late write error, such as a full disk, while it can still be returned;
    // the destructor would drop it. The enclosing block then closes the file before the rename.
    out.flush();
    if (!out) {
      engine::Log::error("prefs: cannot write the save code to " + tmp.string());
      return Said(false, "saves.file_failed", "The save file could not be written: " + file, file);
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    engine::Log::error("prefs: cannot write the save code to " + file + ": " + ec.message());
    // This call overwrites ec, so its message has to be logged first.
    fs::remove(tmp, ec);
    return Said(false, "saves.file_failed", "The save file could not be written: " + file, file);
  }
  engine::Log::info("prefs: the save code is in " + file);
  return Said(true, "saves.file_written", "The save code is also in " + file + ".", file);
}

// Gives nullopt when no path is set or the file cannot be sized or opened; an existing empty file
// gives an empty text.
std::optional<std::string> SaveBackups::ReadExportFile() {
  const std::string& file = state().export_file;
  if (file.empty()) return std::nullopt;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) return std::nullopt;
  std::string text;
  // More than any code can be is refused by the check: read no further than that.
  text.resize(std::min<std::uintmax_t>(size, engine::kMaxSaveCodeBytes + 1));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts the text to the bytes really read, in case the file became shorter after its size was
  // taken.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Replace sets the flag and only ClearForTests resets it, so it otherwise stays true until the
// process ends.
bool SaveBackups::RestartPending() { return state().restart; }

// Resets the shared State only; a memory store put in place by Replace stays current.
void SaveBackups::ClearForTests() {
  state().shelf.reset();
  state().export_file.clear();
  state().restart = false;
}

}  // namespace curio
