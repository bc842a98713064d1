// The settings window on the shipped template, played by taps: every control changes its
// setting at once, saves it and shows it.
#include "game/ui/setting_window.h"

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_table.h"
#include "game/data/ref_units.h"
#include "game/data/setting_info.h"
#include "game/economy/tool_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

class SettingWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    const char* parts[] = {"K", "M", "B", "T"};
    for (int i = 0; i < 4; ++i) {
      auto u = std::make_unique<RefUnits>();
      u->UnitsID = i;
      u->Part = parts[i];
      RefUnits::cacheMap.Set(i, std::move(u));
    }
    SettingInfo::Instance().Init();
    UIRootTwoD::Create();
    Mgr().OpenWindow<SettingWindow>();
    Step(0.4f);
    update_ui_layout(ui_->scene);
    w_ = SettingWindow::Instance();
    ASSERT_NE(w_, nullptr);
  }
  void TearDown() override {
    RefUnits::cacheMap.Clear();
    engine::TextTable::reset();
    WindowTest::TearDown();
  }
  engine::Transform* At(std::string_view path) { return w_->transform().find(path); }
  void TapAt(std::string_view path) {
    engine::Transform* t = At(path);
    ASSERT_NE(t, nullptr) << path;
    const engine::Vec3 p = t->position();
    Tap({p.x, p.y});
    update_ui_layout(ui_->scene);
  }
  std::string Label(std::string_view path) {
    auto* t = UiUtil::GetChildControl<engine::Text>(&w_->game_object(), path);
    return t ? t->text() : "?";
  }
  static engine::PrefsStore& Store() { return engine::PrefsStore::current(); }
  SettingWindow* w_ = nullptr;
};

TEST_F(SettingWindowTest, TogglesSwitchTheirSettingAndShowIt) {
  const SettingInfo& s = SettingInfo::Instance();
  const std::pair<const char*, const char*> rows[] = {{"Sound", SettingInfo::SOUND_ON},
                                                      {"Music", SettingInfo::MUSIC_ON},
                                                      {"ReduceMotion", SettingInfo::REDUCE_MOTION},
                                                      {"Battery", SettingInfo::BATTERY_SAVER},
                                                      {"TapTap", SettingInfo::TAP_TAP}};
  for (const auto& [row, key] : rows) {
    const std::string toggle = std::string("Root/BG/Rows/") + row + "/btnToggle";
    const bool before = Store().get_int(key, std::string(key).ends_with("_ON") ? 1 : 0) == 1;
    EXPECT_EQ(Label(toggle + "/Label"), before ? "On" : "Off") << row;
    TapAt(toggle);
    EXPECT_EQ(Store().get_int(key, -1), before ? 0 : 1) << row;
    EXPECT_EQ(Label(toggle + "/Label"), before ? "Off" : "On") << row;
  }
  EXPECT_FALSE(s.SoundOn());
  EXPECT_TRUE(s.ReduceMotion());
  EXPECT_TRUE(s.TapTap());
}

TEST_F(SettingWindowTest, ATapOnTheVolumeBarSetsTheVolumeThere) {
  engine::Transform* bar = At("Root/BG/Rows/Music/Volume");
  ASSERT_NE(bar, nullptr);
  const engine::Vec3 p = bar->position();
  Tap({p.x - 115.f, p.y});  // far left: silent
  EXPECT_FLOAT_EQ(SettingInfo::Instance().MusicVolume(), 0.f);
  Tap({p.x + 115.f, p.y});  // far right: full
  EXPECT_FLOAT_EQ(SettingInfo::Instance().MusicVolume(), 1.f);
  EXPECT_FLOAT_EQ(Store().get_float(SettingInfo::MUSIC_VOLUME), 1.f);
}

TEST_F(SettingWindowTest, NotationButtonsShowTheirOwnFormAndChangeEveryMoneyText) {
  EXPECT_EQ(Label("Root/BG/Rows/Numbers/btn0/Label"), "12.35M");
  EXPECT_EQ(Label("Root/BG/Rows/Numbers/btn1/Label"), "1.23e7");
  EXPECT_EQ(Label("Root/BG/Rows/Numbers/btn2/Label"), "12.35e6");
  MessageRecorder rec({SendType::GoldChange});
  TapAt("Root/BG/Rows/Numbers/btn1");
  EXPECT_EQ(SettingInfo::Instance().Notation(), NumberNotation::Scientific);
  EXPECT_EQ(ToolMgr::Instance().ACNum(2500000, true, false, 3), "2.5e6");
  EXPECT_EQ(rec.messages().size(), 1u) << "money on screen repaints";
}

TEST_F(SettingWindowTest, TextSizeStepsBetweenItsLimitsAndScalesEveryText) {
  for (int i = 0; i < 6; ++i) TapAt("Root/BG/Rows/TextSize/btnPlus");
  EXPECT_FLOAT_EQ(SettingInfo::Instance().TextSize(), 1.4f);
  EXPECT_FLOAT_EQ(engine::TextTable::text_scale(), 1.4f);
  EXPECT_EQ(Label("Root/BG/Rows/TextSize/Value"), "140%");
  for (int i = 0; i < 9; ++i) TapAt("Root/BG/Rows/TextSize/btnMinus");
  EXPECT_FLOAT_EQ(SettingInfo::Instance().TextSize(), 0.9f);
  EXPECT_EQ(Label("Root/BG/Rows/TextSize/Value"), "90%");
}

TEST_F(SettingWindowTest, ALanguageButtonRelabelsTheWindowAtOnceAndIsSaved) {
  EXPECT_EQ(Label("Root/BG/Header/Title"), "Settings");
  TapAt("Root/BG/Rows/Language/btn2");
  EXPECT_EQ(Store().get_string(TextMgr::LANGUAGE), "de");
  w_->game_object().get_component<engine::Text>();
  auto* title = UiUtil::GetChildControl<engine::Text>(&w_->game_object(), "Root/BG/Header/Title");
  ASSERT_NE(title, nullptr);
  title->layout();
  EXPECT_EQ(title->text(), "Einstellungen");
  EXPECT_EQ(Label("Root/BG/Rows/Sound/btnToggle/Label"), "An");
  TapAt("Root/BG/Rows/Language/btn0");
  title->layout();
  EXPECT_EQ(title->text(), "Settings");
}

TEST_F(SettingWindowTest, EveryControlIsAtLeastAFingerWide) {
  // 44 CSS pixels on the narrowest phone layout (750 units over 390 px).
  const float min_units = 44.f * 750.f / 390.f;
  for (const char* path : {"Root/BG/btnClose", "Root/BG/Rows/Sound/btnToggle", "Root/BG/Rows/Sound/Volume",
                           "Root/BG/Rows/Numbers/btn0", "Root/BG/Rows/TextSize/btnMinus",
                           "Root/BG/Rows/Language/btn1", "Root/BG/Rows/TapTap/btnToggle"}) {
    auto* rt = UiUtil::GetChildControl<engine::RectTransform>(&w_->game_object(), path);
    ASSERT_NE(rt, nullptr) << path;
    EXPECT_GE(rt->size().x, min_units) << path;
    EXPECT_GE(rt->size().y, min_units) << path;
  }
}

}  // namespace
}  // namespace curio::testing
