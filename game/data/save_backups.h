// Saves that are never lost: rolling backups of the whole saved state, restoring one, and the
// saved state as a text code to export and import (checked before anything changes). The
// settings window and `curio --export` / `--import` call these.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class BackupShelf;
}

namespace curio {

// The outcome of a backup, restore or import, with a sentence for the player: message in
// English (logs, the command line), text_id with arg its entry in the text table.
struct SaveResult {
  bool ok = false;
  std::string message;
  std::string text_id;
  std::string arg;
};

// One backup of the whole saved state.
struct SaveBackup {
  std::string id;         // for Restore(); sorts by time ("20261224T105500Z-daily")
  std::int64_t time = 0;  // seconds since 1970 UTC
  std::string kind;       // "daily", "before-import", "before-reset", "before-restore"
  std::string label;      // "24 Dec 2026 10:55 - daily"
};

class SaveBackups {
 public:
  static constexpr int kDailyKept = 5;  // the last few days
  static constexpr int kOtherKept = 3;  // of each "before-..." kind

  // Where backups go (GameApp and the command line install the platform's shelf).
  static void SetShelf(std::unique_ptr<engine::BackupShelf> shelf);

  // Newest first.
  static std::vector<SaveBackup> List();
  // A backup of the saved state as it is now, of the given kind; older ones of that kind
  // beyond what is kept are dropped.
  static SaveResult TakeBackup(std::string_view kind);
  // At start-up: a "daily" backup unless one of today (UTC) exists.
  static void TakeDailyBackup();
  // Replaces the whole saved state by the backup's, after a "before-restore" backup.
  static SaveResult Restore(const std::string& id);

  // The whole saved state as a text code (the running game saves itself first).
  static std::string ExportCode();
  // Whether ImportCode would take the code, with the sentence it would refuse it with.
  static SaveResult CheckCode(std::string_view text);
  // A code that is damaged, cut, foreign or newer is refused and changes nothing. Otherwise a
  // "before-import" backup is taken and the whole saved state replaced.
  static SaveResult ImportCode(std::string_view text);

  // The file an export is also written to on the desktop ("" in the browser: none).
  static void SetExportFile(std::string path);
  static const std::string& ExportFile();
  // Writes the code there (a temporary file renamed, so a kill leaves the old one whole).
  static SaveResult WriteExportFile(const std::string& code);
  // The code in the export file, nullopt when there is none.
  static std::optional<std::string> ReadExportFile();

  // After a Restore or ImportCode the new state is on disk and the running game is cut off
  // from the store (its writes go nowhere): it must start again to load it.
  static bool RestartPending();
  static void ClearForTests();
};

}  // namespace curio
