/*
 * Lets the player export, import and restore saves, with one confirm box that both asks questions
 * and reports results. InitCtrl finds the controls; InitMsg then hooks the buttons and creates
 * self_, which clipboard callbacks must lock before touching this object, and ClearMsg undoes
 * both. Import and restore pass through Ask, which parks the action in onYes_ until the yes button
 * runs it, and the outcome comes back through Tell. Refresh fills backups_, which OnRestore
 * indexes by row, so it has to run before a row can restore anything.
 */
#include "game/ui/setting_saves.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/clipboard.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_mgr.h"

namespace curio {
namespace {

constexpr const char* kRows = "Root/BG/View/Rows/";
constexpr const char* kConfirm = "Root/Confirm";

// Returns null for a kind it does not know; RowLabel then shows the raw kind.
const char* KindText(const std::string& kind) {
  if (kind == "daily") return "settings.kind_daily";
  if (kind == "before-import") return "settings.kind_before_import";
  if (kind == "before-reset") return "settings.kind_before_reset";
  if (kind == "before-restore") return "settings.kind_before_restore";
  return nullptr;
}

void SetActive(const engine::Ref<engine::RectTransform>& rt, bool on) {
  if (engine::RectTransform* r = rt.get()) r->game_object().set_active(on);
}

}  // namespace

void SettingSaves::InitCtrl(const engine::GameObject& window, std::string_view owner) {
  const std::string rows(kRows);
  btnExport_ = UiUtil::Control<engine::Button>(window, rows + "Code/btnExport", owner);
  btnImport_ = UiUtil::Control<engine::Button>(window, rows + "Code/btnImport", owner);
  noneLabel_ = UiUtil::Control<engine::RectTransform>(window, rows + "Backups/None", owner);
  for (int i = 0; i < kBackupRows; ++i) {
    // Row 1, for example, resolves to Root/BG/View/Rows/Backup1, with its label and button below
    // that path.
    const std::string base = rows + fmt::format("Backup{}", i);
    rows_[i] = {UiUtil::Control<engine::RectTransform>(window, base, owner),
                UiUtil::Control<engine::Text>(window, base + "/Label", owner),
                UiUtil::Control<engine::Button>(window, base + "/btnRestore", owner)};
  }
  const std::string confirm(kConfirm);
  confirm_ = UiUtil::Control<engine::RectTransform>(window, confirm, owner);
  confirmText_ = UiUtil::Control<engine::Text>(window, confirm + "/Panel/Text", owner);
  btnYes_ = UiUtil::Control<engine::Button>(window, confirm + "/Panel/btnYes", owner);
  btnNo_ = UiUtil::Control<engine::Button>(window, confirm + "/Panel/btnNo", owner);
  yesLabel_ = UiUtil::Control<engine::Text>(window, confirm + "/Panel/btnYes/Label", owner);
}

void SettingSaves::InitMsg() {
  // self_ is the only lasting owner of this pointer, so the weak copies held by clipboard
  // callbacks expire as soon as it is reset.
  self_ = std::make_shared<SettingSaves*>(this);
  hooks_.clear();
  // Room for the four fixed buttons and one per row, the exact number of hook calls below, so the
  // vector does not reallocate while hooks are being attached.
  hooks_.reserve(4 + kBackupRows);
  auto hook = [this](engine::Button* b, std::function<void()> fn) {
    hooks_.emplace_back();
    hooks_.back().Add(b, std::move(fn));
  };
  hook(btnExport_.get(), [this] { OnExport(); });
  hook(btnImport_.get(), [this] { OnImport(); });
  hook(btnYes_.get(), [this] { OnConfirmYes(); });
  hook(btnNo_.get(), [this] { OnConfirmNo(); });
  for (int i = 0; i < kBackupRows; ++i) hook(rows_[i].restore.get(), [this, i] { OnRestore(i); });
}

// Resetting self_ silences clipboard answers that arrive later, and dropping onYes_ discards a
// question left unanswered.
void SettingSaves::ClearMsg() {
  for (auto& h : hooks_) h.Remove();
  hooks_.clear();
  self_.reset();
  onYes_ = nullptr;
}

std::string SettingSaves::RowLabel(const SaveBackup& b) {
  const auto t = static_cast<std::time_t>(b.time);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The format yields 16 characters for a four-digit year, well within the buffer.
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
  const char* kind = KindText(b.kind);
  return fmt::format("{} - {}", when, kind ? TextMgr::Get(kind) : b.kind);
}

// Row i shows backups_[i], and entries beyond the available rows are cut off. It also closes the
// confirm box and forgets its pending action, so a message meant to stay visible has to come after
// this call.
void SettingSaves::Refresh() {
  backups_ = SaveBackups::List();
  if (backups_.size() > static_cast<std::size_t>(kBackupRows)) backups_.resize(kBackupRows);
  for (int i = 0; i < kBackupRows; ++i) {
    const bool used = static_cast<std::size_t>(i) < backups_.size();
    SetActive(rows_[i].row, used);
    if (used)
      if (engine::Text* l = rows_[i].label.get()) l->set_text(RowLabel(backups_[i]));
  }
  SetActive(noneLabel_, backups_.empty());
  ShowConfirm(false);
}

// A result without a text id has no translation, so its plain message is shown instead.
std::string SettingSaves::Say(const SaveResult& r) {
  if (r.text_id.empty()) return r.message;
  return TextMgr::Format(r.text_id, r.arg);
}

void SettingSaves::SetClipboardLabels() {
  engine::ClipboardLabels labels;
  labels.copy_title = TextMgr::Get("settings.copy_title");
  labels.paste_title = TextMgr::Get("settings.paste_title");
  labels.ok = TextMgr::Get("common.ok");
  labels.cancel = TextMgr::Get("settings.cancel");
  engine::Clipboard::current().set_labels(std::move(labels));
}

// The file is written before the clipboard is tried, so the callback can tell the player where the
// code went even if the clipboard fails. The name stays empty when there is no export file or
// writing failed, which selects the messages that mention no file.
void SettingSaves::OnExport() {
  const std::string code = SaveBackups::ExportCode();
  // The desktop also keeps it in a file, which survives a clipboard that refuses.
  std::string file;
  if (!SaveBackups::ExportFile().empty()) {
    const SaveResult written = SaveBackups::WriteExportFile(code);
    if (written.ok) file = SaveBackups::ExportFile();
  }
  SetClipboardLabels();
  std::weak_ptr<SettingSaves*> self = self_;
  engine::Clipboard::current().write(code, [self, file](engine::ClipboardWrite how) {
    // The answer may come after ClearMsg; the lock then fails and nothing is touched.
    const auto alive = self.lock();
    if (!alive) return;
    SettingSaves& s = **alive;
    switch (how) {
      case engine::ClipboardWrite::Copied:
        engine::Log::info("settings: the save code is on the clipboard");
        s.Tell(file.empty() ? TextMgr::Get("settings.exported")
                            : TextMgr::Format("settings.exported_file", file));
        break;
      case engine::ClipboardWrite::Shown:
        break;  // the page shows the code in a box of its own
      case engine::ClipboardWrite::Failed:
        engine::Log::warning("settings: the clipboard refused the save code");
        s.Tell(file.empty() ? TextMgr::Get("settings.export_failed")
                            : TextMgr::Format("settings.export_file_only", file));
        break;
    }
  });
}

void SettingSaves::OnImport() {
  SetClipboardLabels();
  std::weak_ptr<SettingSaves*> self = self_;
  engine::Clipboard::current().read([self](const std::optional<std::string>& text) {
    if (const auto alive = self.lock()) (*alive)->ImportText(text);
  });
}

// Missing text and empty text are treated alike. The code is checked before the player is asked,
// so the question only appears for a code that passed.
void SettingSaves::ImportText(const std::optional<std::string>& text) {
  std::string code = text.value_or("");
  SaveResult check = SaveBackups::CheckCode(code);
  // Text on the clipboard that is no code at all: the desktop looks in the export file.
  if (!check.ok && (code.empty() || check.text_id == "saves.refused_foreign")) {
    if (std::optional<std::string> saved = SaveBackups::ReadExportFile()) {
      // The file's code replaces the clipboard's and gets its own check. If there is no file and
      // the clipboard held foreign text, the first refusal stands and is reported below.
      code = std::move(*saved);
      check = SaveBackups::CheckCode(code);
    } else if (code.empty()) {
      const std::string& file = SaveBackups::ExportFile();
      Tell(file.empty() ? TextMgr::Get("settings.import_nothing")
                        : TextMgr::Format("settings.import_nothing_file", file));
      return;
    }
  }
  if (!check.ok) {
    engine::Log::warning("settings: import refused: " + check.message);
    Tell(Say(check));
    return;
  }
  // The code is captured by value because the action runs only once yes is pressed, long after
  // this call has returned.
  Ask(TextMgr::Get("settings.confirm_import"), "settings.import", [this, code] {
    const SaveResult r = SaveBackups::ImportCode(code);
    Tell(Say(r));
  });
}

void SettingSaves::OnRestore(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= backups_.size()) return;
  const SaveBackup b = backups_[static_cast<std::size_t>(row)];
  // The action keeps the backup's id, not the row number, so a list reloaded in the meantime
  // cannot redirect it to another backup.
  Ask(TextMgr::Format("settings.confirm_restore", RowLabel(b)), "settings.restore", [this, id = b.id] {
    const SaveResult r = SaveBackups::Restore(id);
    if (!r.ok) engine::Log::warning("settings: restore refused: " + r.message);
    // Restoring may change the list, so it is reloaded whether or not it succeeded. This precedes
    // Tell because Refresh hides the box.
    Refresh();
    Tell(Say(r));
  });
}

// Stores the action and shows the box with both buttons. A second question replaces the first
// one's action.
void SettingSaves::Ask(const std::string& text, const char* yes_id, std::function<void()> yes) {
  onYes_ = std::move(yes);
  if (engine::Text* t = confirmText_.get()) t->set_text(text);
  if (engine::Text* l = yesLabel_.get()) l->set_text_id(yes_id);
  if (engine::Button* no = btnNo_.get()) no->game_object().set_active(true);
  PlaceYes(false);
  ShowConfirm(true);
}

// Same box with a single OK button; with onYes_ empty, pressing it just closes the box.
void SettingSaves::Tell(const std::string& text) {
  onYes_ = nullptr;
  if (engine::Text* t = confirmText_.get()) t->set_text(text);
  if (engine::Text* l = yesLabel_.get()) l->set_text_id("common.ok");
  if (engine::Button* no = btnNo_.get()) no->game_object().set_active(false);
  PlaceYes(true);
  ShowConfirm(true);
}

// Centres the button when it stands alone, and otherwise moves it 140 to the right to leave space
// for the no button.
void SettingSaves::PlaceYes(bool alone) {
  engine::Button* yes = btnYes_.get();
  if (yes == nullptr) return;
  if (auto* rt = yes->game_object().get_component<engine::RectTransform>())
    rt->set_anchored_position(engine::Vec2(alone ? 0.f : 140.f, -140.f));
}

// Hiding also drops the pending action, so a closed box cannot hold a question.
void SettingSaves::ShowConfirm(bool on) {
  if (!on) onYes_ = nullptr;
  SetActive(confirm_, on);
}

void SettingSaves::OnConfirmYes() {
  // The action is taken out first because ShowConfirm(false) clears onYes_. It runs last because
  // it may call Tell, which opens the box again; closing afterwards would hide the result.
  std::function<void()> yes = std::move(onYes_);
  ShowConfirm(false);
  if (yes) yes();
}

void SettingSaves::OnConfirmNo() { ShowConfirm(false); }

// Empty when the box is hidden, even though the text control still holds its last message.
std::string SettingSaves::ShownText() const {
  const engine::RectTransform* c = confirm_.get();
  if (c == nullptr || !c->game_object().active_self()) return {};
  const engine::Text* t = confirmText_.get();
  return t ? t->text() : std::string();
}

// Tell leaves onYes_ empty, so a box that merely reports a result does not count as asking.
bool SettingSaves::Asking() const { return !ShownText().empty() && onYes_ != nullptr; }

}  // namespace curio
