// Backup shelves: files natively, memory; the browser's lives in web_prefs_store.cpp beside
// the rest of its localStorage code.
#include "engine/prefs/backup_shelf.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/save_code.h"

#ifndef __EMSCRIPTEN__
#include "engine/prefs/data_dir.h"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {
// Keeps save codes under ids, as one file per id in a folder or as pairs in a vector. In both
// shelves a second write to an id replaces its code, reading an absent id gives nothing, and
// removing one does nothing. The file shelf names a backup by its id plus this suffix, and ids()
// cuts the suffix off again, so all its methods must agree on it.
constexpr std::string_view kSuffix = ".curio-save";
}  // namespace

std::vector<std::string> FileBackupShelf::ids() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir_, ec)) {
    const std::string name = e.path().filename().string();
    // The strict comparison leaves out a file named just ".curio-save", whose id would be empty. A
    // leftover "x.tmp" lacks the suffix and is not listed either.
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix))
      out.push_back(name.substr(0, name.size() - kSuffix.size()));
  }
  return out;
}

std::optional<std::string> FileBackupShelf::read(const std::string& id) const {
  const fs::path p = dir_ / (id + std::string(kSuffix));
  std::error_code ec;
  // With an error code, file_size returns the largest value on failure, so a file that vanishes
  // between the two calls also reads as absent.
  if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) > kMaxSaveCodeBytes) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool FileBackupShelf::write(const std::string& id, const std::string& code) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  const fs::path target = dir_ / (id + std::string(kSuffix));
  const fs::path tmp = dir_ / (id + ".tmp");
  {
    // The inner block closes the stream before the rename, so the file is complete and no longer
    // open when it gets its final name.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << code;
    out.flush();
    if (!out) {
      Log::error("prefs: cannot write the backup " + tmp.string());
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    Log::error("prefs: cannot write the backup " + target.string() + " (" + ec.message() + ")");
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

void FileBackupShelf::remove(const std::string& id) {
  std::error_code ec;
  fs::remove(dir_ / (id + std::string(kSuffix)), ec);
}

std::vector<std::string> MemoryBackupShelf::ids() const {
  std::vector<std::string> out;
  for (const auto& [id, code] : items_) out.push_back(id);
  return out;
}

std::optional<std::string> MemoryBackupShelf::read(const std::string& id) const {
  for (const auto& [i, code] : items_)
    if (i == id) return code;
  return std::nullopt;
}

bool MemoryBackupShelf::write(const std::string& id, const std::string& code) {
  // Dropping the old pair first keeps each id in the vector once; the rewritten id moves to the
  // end.
  remove(id);
  items_.emplace_back(id, code);
  return true;
}

void MemoryBackupShelf::remove(const std::string& id) {
  std::erase_if(items_, [&](const auto& item) { return item.first == id; });
}

#ifndef __EMSCRIPTEN__
// Only the data dir is created here; "backups" is made by the first write, and until then ids()
// finds no folder and returns an empty list.
std::unique_ptr<BackupShelf> open_backup_shelf(const std::string& data_dir) {
  return std::make_unique<FileBackupShelf>(engine::data_dir(data_dir) / "backups");
}
#endif

}  // namespace engine
