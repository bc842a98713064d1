// The command-line export and import of the saved game.
#include "app/save_commands.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/qa_script.h"
#include "engine/prefs/backup_shelf.h"
#include "engine/prefs/open_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "game/data/save_backups.h"

namespace curio {
namespace {

// The store and the backups of the data dir, closed (and flushed) again on the way out.
struct OpenSave {
  explicit OpenSave(const Options& o) {
    engine::PrefsOpenOptions prefs;
    prefs.data_dir = o.data_dir;
    engine::PrefsStore::set_current(engine::open_prefs_store(prefs));
    SaveBackups::SetShelf(engine::open_backup_shelf(o.data_dir));
  }
  ~OpenSave() {
    engine::PrefsStore::set_current(nullptr);
    SaveBackups::SetShelf(nullptr);
  }
};

}  // namespace

int RunExport(const Options& options) {
  OpenSave save(options);
  const std::string code = SaveBackups::ExportCode();
  std::ofstream out(options.export_file, std::ios::binary | std::ios::trunc);
  out << code;
  out.flush();
  if (!out) {
    std::fprintf(stderr, "curio: cannot write %s\n", options.export_file.c_str());
    return 1;
  }
  std::printf("curio: the saved game is in %s\n", options.export_file.c_str());
  return 0;
}

int RunImport(const Options& options) {
  std::string text, why;
  // The same limits as a script: a folder or a device that never ends is refused.
  if (!ReadQaScriptFile(options.import_file, text, why, "the save code")) {
    std::fprintf(stderr, "curio: %s. Nothing was changed.\n", why.c_str());
    return 1;
  }
  OpenSave save(options);
  const SaveResult result = SaveBackups::ImportCode(text);
  std::fprintf(result.ok ? stdout : stderr, "curio: %s\n", result.message.c_str());
  return result.ok ? 0 : 1;
}

}  // namespace curio
