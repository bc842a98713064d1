// The saves rows of the settings window on the shipped template, played by taps with a memory
// clipboard and a real store that a "restart" opens again: export then import brings the same
// game back, a refused code says why and changes nothing, a bad import is undone by a restore.
#include "game/ui/setting_saves.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/clipboard.h"
#include "engine/prefs/backup_shelf.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/save_code.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_table.h"
#include "game/data/ref_units.h"
#include "game/data/save_backups.h"
#include "game/data/setting_info.h"
#include "game/ui/setting_window.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

namespace fs = std::filesystem;

// Plays the saves rows against a SQLite file in a directory of its own. Opening that file again
// stands for a restart, so what a test reads after OpenStore has really been written to disk. The
// clipboard and the backup shelf are kept in memory.
class SettingSavesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
    // Process id and test name together keep tests that run at the same time apart. The directory
    // is also emptied first, in case an earlier process with the same id left one behind.
    data_ = fs::temp_directory_path() / ("curio-setting-saves-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data_);
    fs::create_directories(data_);
    OpenStore();
    SaveBackups::SetShelf(std::make_unique<engine::MemoryBackupShelf>());
    auto clipboard = std::make_unique<engine::MemoryClipboard>();
    // The plain pointer is taken before the move, since Clipboard owns the object from then on. It
    // stays usable until TearDown sets the current clipboard to null.
    clipboard_ = clipboard.get();
    engine::Clipboard::set_current(std::move(clipboard));
    for (int i = 0; i < 4; ++i) {
      auto u = std::make_unique<RefUnits>();
      u->UnitsID = i;
      // Indexing the literal gives one character, so units 0 to 3 get the parts K, M, B and T.
      u->Part = std::string(1, "KMBT"[i]);
      RefUnits::cacheMap.Set(i, std::move(u));
    }
    SettingInfo::Instance().Init();
    UIRootTwoD::Create();
  }
  void TearDown() override {
    SaveBackups::ClearForTests();
    engine::Clipboard::set_current(nullptr);
    // The store is let go before its directory is deleted at the end, so the database file is not
    // removed under an open store.
    engine::PrefsStore::set_current(nullptr);
    RefUnits::cacheMap.Clear();
    engine::TextTable::reset();
    WindowTest::TearDown();
    fs::remove_all(data_);
  }
  // The store on disk, as a game starting again would open it.
  void OpenStore() { engine::PrefsStore::set_current(engine::SqlitePrefsStore::open(data_ / "prefs.db")); }
  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  // Writes a small game whose gold tells it apart from others; the guide index and level counts
  // are the same each time. The commit puts it on disk, where a reopened store can find it.
  void Play(const char* gold) {
    Store().set_string("Gold", gold);
    Store().set_int("GUIDE_INDEX", 16);
    Store().set_string("LEVEL_COUNT_TeaBowl", "1/0/2/0/0");
    Store().commit();
  }
  void Open() {
    Mgr().OpenWindow<SettingWindow>();
    Step(0.4f);
    w_ = SettingWindow::Instance();
    ASSERT_NE(w_, nullptr);
    // The saves rows are at the end of the list.
    w_->transform()
        .find("Root/BG/View")
        ->game_object()
        .get_component<engine::ScrollView>()
        ->set_normalized_position(engine::Vec2(0.f, 0.f));
    // Scrolling moves the rows, and TapAt aims at their positions, so the layout has to be brought
    // up to date before the first tap.
    update_ui_layout(ui_->scene);
  }
  // Taps at the control's position instead of calling its handler, so the input path is tested
  // too. A hidden control fails the active check, and the layout is refreshed afterwards because a
  // tap can open or close the confirm panel.
  void TapAt(std::string_view path) {
    engine::Transform* t = w_->transform().find(path);
    ASSERT_NE(t, nullptr) << path;
    ASSERT_TRUE(t->game_object().active_in_hierarchy()) << path;
    const engine::Vec3 p = t->position();
    Tap({p.x, p.y});
    update_ui_layout(ui_->scene);
  }
  std::string Shown() { return w_->saves().ShownText(); }

  fs::path data_;
  engine::MemoryClipboard* clipboard_ = nullptr;
  SettingWindow* w_ = nullptr;
};

constexpr const char* kExport = "Root/BG/View/Rows/Code/btnExport";
constexpr const char* kImport = "Root/BG/View/Rows/Code/btnImport";
// The same button answers a question and dismisses a plain notice, so the tests tap it in both
// cases.
constexpr const char* kYes = "Root/Confirm/Panel/btnYes";
constexpr const char* kNo = "Root/Confirm/Panel/btnNo";

TEST_F(SettingSavesTest, ExportThenImportBringsTheSameGameBackAfterABackup) {
  Play("12480");
  Open();
  TapAt(kExport);
  EXPECT_EQ(Shown(), "The save code is on the clipboard.");
  const std::string code = clipboard_->text();
  // The code is decoded on its own here, so a failure later in the test points at the import and
  // not at the export.
  ASSERT_TRUE(engine::decode_save_code(code).ok);
  TapAt(kYes);
  EXPECT_EQ(Shown(), "");

  // Another game goes on, then the player brings the exported one back.
  Play("7");
  TapAt(kImport);
  ASSERT_TRUE(w_->saves().Asking());
  EXPECT_NE(Shown().find("Replace this game"), std::string::npos) << Shown();
  // The first import is declined, which must leave both the running game and the stored gold of 7
  // as they are.
  TapAt(kNo);
  EXPECT_FALSE(SaveBackups::RestartPending()) << "Cancel changes nothing";
  EXPECT_EQ(Store().get_string("Gold"), "7");

  TapAt(kImport);
  TapAt(kYes);
  EXPECT_EQ(Shown(), "The imported game is loaded.");
  EXPECT_TRUE(SaveBackups::RestartPending());
  // Reopening reads the values back from disk. Gold is the telling one, 12480 against 7, because
  // Play writes the same guide index for both games.
  OpenStore();
  EXPECT_EQ(Store().get_string("Gold"), "12480");
  EXPECT_EQ(Store().get_int("GUIDE_INDEX", 0), 16);
  // The game it replaced is kept.
  const auto backups = SaveBackups::List();
  // Exactly one backup also shows that the declined import did not take one.
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].kind, "before-import");
}

TEST_F(SettingSavesTest, ARefusedCodeSaysWhyAndChangesNothing) {
  Play("12480");
  std::string damaged = SaveBackups::ExportCode();
  // Swaps the middle character for A, or for B if it is an A already, so the code is sure to
  // differ in exactly one place while its length and header stay the same.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    std::string clipboard;
    const char* said;
  };
  // One case for each way to be refused: a changed character, a cut-off code, foreign text, a
  // newer format and an empty clipboard. The format 7 case has only a token body, so the number in
  // the header has to decide the answer.
  const Case cases[] = {
      {damaged, "This save code is damaged or incomplete. Nothing was changed."},
      {SaveBackups::ExportCode().substr(0, 30),
       "This save code is damaged or incomplete. Nothing was changed."},
      {"Dear diary, today I repaired a teapot.", "This is not a Curio save code. Nothing was changed."},
      {"CURIO-SAVE-7\nAAAA",
       "This save code comes from a newer version of Curio (format 7). Nothing was changed."},
      {"", "There is no save code on the clipboard. Nothing was changed."},
  };
  Open();
  for (const Case& c : cases) {
    clipboard_->set_text(c.clipboard);
    TapAt(kImport);
    EXPECT_EQ(Shown(), c.said) << c.clipboard;
    EXPECT_FALSE(w_->saves().Asking()) << "nothing to confirm";
    // Yes closes the notice so that the next round can reach Import again. With nothing being
    // asked, it must not start an import either, which the checks after the loop confirm.
    TapAt(kYes);
  }
  EXPECT_FALSE(SaveBackups::RestartPending());
  EXPECT_EQ(Store().get_string("Gold"), "12480");
  EXPECT_TRUE(SaveBackups::List().empty()) << "a refused code takes no backup";
}

TEST_F(SettingSavesTest, TheSentenceFollowsThePlayersLanguage) {
  // The language is chosen before the window opens, and the reason for refusing must come out in
  // it as well.
  TextMgr::Instance().UseLanguage("de");
  Open();
  clipboard_->set_text("nonsense");
  TapAt(kImport);
  EXPECT_EQ(Shown(), "Das ist kein Curio-Spielcode. Nichts wurde geändert.");
}

TEST_F(SettingSavesTest, ARestoreAfterABadImportBringsThePlayedGameBack) {
  Play("12480");
  Open();
  // A brand-new game's code, imported over the played one by mistake.
  clipboard_->set_text(
      engine::encode_save_code({{"Gold", engine::PrefsValue{engine::PrefsKind::Text, 0, 0.f, "500"}}}));
  TapAt(kImport);
  TapAt(kYes);
  ASSERT_TRUE(SaveBackups::RestartPending());
  Mgr().CloseWindow<SettingWindow>();
  Step(0.4f);

  // The game starts again on the imported state; the backup is in the list.
  OpenStore();
  EXPECT_EQ(Store().get_string("Gold"), "500");
  Open();
  // The list of backups is read from a window opened after the restart, so it shows what the
  // import left on the shelf.
  ASSERT_EQ(w_->saves().backups().size(), 1u);
  auto* label = UiUtil::GetChildControl<engine::Text>(&w_->game_object(), "Root/BG/View/Rows/Backup0/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->text().find("before an import"), std::string::npos) << label->text();
  // The template has more backup rows than there are backups here, and a row without one is
  // switched off.
  EXPECT_FALSE(w_->transform().find("Root/BG/View/Rows/Backup1")->game_object().active_self());

  TapAt("Root/BG/View/Rows/Backup0/btnRestore");
  ASSERT_TRUE(w_->saves().Asking());
  TapAt(kYes);
  EXPECT_NE(Shown().find("is back"), std::string::npos) << Shown();
  OpenStore();
  EXPECT_EQ(Store().get_string("Gold"), "12480");
  // The imported code carried Gold alone, so this key checks that the rest of the played game is
  // there after the restore too.
  EXPECT_EQ(Store().get_string("LEVEL_COUNT_TeaBowl"), "1/0/2/0/0");
}

TEST_F(SettingSavesTest, TheDesktopAlsoKeepsTheCodeInAFileAndImportsFromIt) {
  const fs::path file = data_ / "curio-save.txt";
  SaveBackups::SetExportFile(file.string());
  Play("12480");
  Open();
  // A clipboard that refuses text makes the export rely on the file, and the notice has to name
  // the path so the player can find it.
  clipboard_->set_refused(true);
  TapAt(kExport);
  EXPECT_EQ(Shown(), "The clipboard did not take the code; it is in the file " + file.string());
  TapAt(kYes);
  std::ifstream in(file);
  std::string first_line;
  std::getline(in, first_line);
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix that does not depend on what follows it.
  EXPECT_EQ(first_line.rfind("CURIO-SAVE-1", 0), 0u) << first_line;

  // With nothing usable on the clipboard, Import takes the file.
  Play("7");
  TapAt(kImport);
  ASSERT_TRUE(w_->saves().Asking()) << Shown();
  TapAt(kYes);
  OpenStore();
  EXPECT_EQ(Store().get_string("Gold"), "12480");
}

}  // namespace
}  // namespace curio::testing
