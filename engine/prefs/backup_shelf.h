// Where backups of the saved state are kept, each a save code under an id: files in a folder
// (desktop, headless) or localStorage items beside the save (browser).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BackupShelf {
 public:
  virtual ~BackupShelf() = default;
  virtual std::vector<std::string> ids() const = 0;
  virtual std::optional<std::string> read(const std::string& id) const = 0;
  // Durable once it returns true.
  virtual bool write(const std::string& id, const std::string& code) = 0;
  virtual void remove(const std::string& id) = 0;
};

// "<dir>/<id>.curio-save"; written to a temporary file and renamed, so a kill never leaves half
// a backup under a backup's name.
class FileBackupShelf final : public BackupShelf {
 public:
  explicit FileBackupShelf(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::vector<std::string> ids() const override;
  std::optional<std::string> read(const std::string& id) const override;
  bool write(const std::string& id, const std::string& code) override;
  void remove(const std::string& id) override;

 private:
  std::filesystem::path dir_;
};

// A shelf kept in memory (tests; a store that cannot be saved).
class MemoryBackupShelf final : public BackupShelf {
 public:
  std::vector<std::string> ids() const override;
  std::optional<std::string> read(const std::string& id) const override;
  bool write(const std::string& id, const std::string& code) override;
  void remove(const std::string& id) override;

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

// The platform's shelf: "<data dir>/backups" natively, localStorage in the browser.
std::unique_ptr<BackupShelf> open_backup_shelf(const std::string& data_dir);

}  // namespace engine
