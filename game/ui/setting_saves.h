// The saves part of the settings window: the save code out (clipboard, and a file on the
// desktop) and in (clipboard, or that file), and the backups with Restore on each. Everything
// that replaces the game asks first; a refused code is told in its own sentence and changes
// nothing. After an import or a restore the game starts again on the new state.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object_ref.h"
#include "game/data/save_backups.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace curio {

class SettingSaves {
 public:
  static constexpr int kBackupRows = 14;  // the most backups kept at once

  // Finds its controls under the window root (logged by owner when missing).
  void InitCtrl(const engine::GameObject& window, std::string_view owner);
  void InitMsg();
  void ClearMsg();
  // The backup rows as the shelf stands; closes any question left open.
  void Refresh();

  void OnExport();
  void OnImport();
  void OnRestore(int row);
  void OnConfirmYes();
  void OnConfirmNo();

  // The question or notice on screen ("" when none).
  std::string ShownText() const;
  bool Asking() const;
  const std::vector<SaveBackup>& backups() const { return backups_; }
  // "2026-12-24 10:55 - daily" in the player's time zone and language.
  static std::string RowLabel(const SaveBackup& b);

 private:
  struct BackupRow {
    engine::Ref<engine::RectTransform> row;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> restore;
  };
  void ImportText(const std::optional<std::string>& text);
  void Ask(const std::string& text, const char* yes_id, std::function<void()> yes);
  void Tell(const std::string& text);
  void ShowConfirm(bool on);
  void PlaceYes(bool alone);
  static std::string Say(const SaveResult& r);
  static void SetClipboardLabels();

  engine::Ref<engine::Button> btnExport_, btnImport_;
  engine::Ref<engine::RectTransform> noneLabel_;
  std::array<BackupRow, kBackupRows> rows_;
  engine::Ref<engine::RectTransform> confirm_;
  engine::Ref<engine::Text> confirmText_;
  engine::Ref<engine::Button> btnYes_, btnNo_;
  engine::Ref<engine::Text> yesLabel_;
  std::vector<ButtonHook> hooks_;
  std::vector<SaveBackup> backups_;
  std::function<void()> onYes_;
  // Clipboard answers come later; they are dropped once the window is gone.
  std::shared_ptr<SettingSaves*> self_;
};

}  // namespace curio
