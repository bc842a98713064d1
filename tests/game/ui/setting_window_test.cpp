// The settings window on the shipped template, played by taps: every control changes its
// setting at once, saves it and shows it.
#include "game/ui/setting_window.h"

#include <functional>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_table.h"
#include "engine/ui/ui_screen.h"
#include "game/data/ref_units.h"
#include "game/data/setting_info.h"
#include "game/economy/tool_mgr.h"
#include "tests/common/message_recorder.h"
#include "tests/game/ui/window_fixture.h"

namespace curio::testing {
namespace {

// Each test begins with the window already open on an empty memory store, so settings stand at
// their defaults. Tests tap controls by their path in the template and compare three places: the
// store, SettingInfo and the labels.
class SettingWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseShippedContent();
    // The store is in place before SettingInfo is initialised, so values saved by another test
    // cannot become the starting point.
    engine::PrefsStore::set_current(std::make_unique<engine::MemoryPrefsStore>());
    const char* parts[] = {"K", "M", "B", "T"};
    // The number texts need these unit letters; the first notation button, for one, shows 12.35M.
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
    // The text scale is static and the text size test changes it, so it is reset here to keep
    // later tests from starting with scaled text.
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
  // Gives a question mark when there is no text at the path. No test expects that value, so a
  // missing label shows up as a failed comparison instead of a null access.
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
    const std::string toggle = std::string("Root/BG/View/Rows/") + row + "/btnToggle";
    // A key not yet in the store counts as its default, which follows from the name: keys ending
    // in _ON start at 1, the others at 0. The label must agree with that before the tap.
    const bool before = Store().get_int(key, std::string(key).ends_with("_ON") ? 1 : 0) == 1;
    EXPECT_EQ(Label(toggle + "/Label"), before ? "On" : "Off") << row;
    TapAt(toggle);
    // The fallback of -1 is neither 0 nor 1, so a toggle that changes its label without saving
    // fails here.
    EXPECT_EQ(Store().get_int(key, -1), before ? 0 : 1) << row;
    EXPECT_EQ(Label(toggle + "/Label"), before ? "Off" : "On") << row;
  }
  // The getters must agree with the store: sound started on and is now off, while reduced motion
  // and tap-tap started off and are now on.
  EXPECT_FALSE(s.SoundOn());
  EXPECT_TRUE(s.ReduceMotion());
  EXPECT_TRUE(s.TapTap());
}

TEST_F(SettingWindowTest, ATapOnTheVolumeBarSetsTheVolumeThere) {
  engine::Transform* bar = At("Root/BG/View/Rows/Music/Volume");
  ASSERT_NE(bar, nullptr);
  const engine::Vec3 p = bar->position();
  // The handle's centre travels only 98 units to either side of the middle. A tap 115 units out is
  // still on the bar but past that travel, so the volume ends at exactly 0 or 1.
  Tap({p.x - 115.f, p.y});  // far left: silent
  EXPECT_FLOAT_EQ(SettingInfo::Instance().MusicVolume(), 0.f);
  Tap({p.x + 115.f, p.y});  // far right: full
  EXPECT_FLOAT_EQ(SettingInfo::Instance().MusicVolume(), 1.f);
  EXPECT_FLOAT_EQ(Store().get_float(SettingInfo::MUSIC_VOLUME), 1.f);
}

TEST_F(SettingWindowTest, NotationButtonsShowTheirOwnFormAndChangeEveryMoneyText) {
  // The three labels write one amount of about 12.35 million, each in its own notation, whichever
  // one is in force. The last keeps its exponent at 6, where the second moves on to 7.
  EXPECT_EQ(Label("Root/BG/View/Rows/Numbers/btn0/Label"), "12.35M");
  EXPECT_EQ(Label("Root/BG/View/Rows/Numbers/btn1/Label"), "1.23e7");
  EXPECT_EQ(Label("Root/BG/View/Rows/Numbers/btn2/Label"), "12.35e6");
  // The recorder starts after the window has opened, so the single GoldChange it counts comes from
  // the tap.
  MessageRecorder rec({SendType::GoldChange});
  TapAt("Root/BG/View/Rows/Numbers/btn1");
  EXPECT_EQ(SettingInfo::Instance().Notation(), NumberNotation::Scientific);
  EXPECT_EQ(ToolMgr::Instance().ACNum(2500000, true, false, 3), "2.5e6");
  EXPECT_EQ(rec.messages().size(), 1u) << "money on screen repaints";
}

TEST_F(SettingWindowTest, TextSizeStepsBetweenItsLimitsAndScalesEveryText) {
  for (int i = 0; i < 6; ++i) TapAt("Root/BG/View/Rows/TextSize/btnPlus");
  EXPECT_FLOAT_EQ(SettingInfo::Instance().TextSize(), 1.4f);
  // The setting and the engine's scale are separate values, so both are checked; a size that was
  // only saved would not change the text drawn.
  EXPECT_FLOAT_EQ(engine::TextTable::text_scale(), 1.4f);
  EXPECT_EQ(Label("Root/BG/View/Rows/TextSize/Value"), "140%");
  // These taps start from the upper limit of 1.4 and must end at 0.9. The label writes the factor
  // as a percentage, so 0.9 reads 90%.
  for (int i = 0; i < 9; ++i) TapAt("Root/BG/View/Rows/TextSize/btnMinus");
  EXPECT_FLOAT_EQ(SettingInfo::Instance().TextSize(), 0.9f);
  EXPECT_EQ(Label("Root/BG/View/Rows/TextSize/Value"), "90%");
}

TEST_F(SettingWindowTest, ALanguageButtonRelabelsTheWindowAtOnceAndIsSaved) {
  EXPECT_EQ(Label("Root/BG/Header/Title"), "Settings");
  TapAt("Root/BG/View/Rows/Language/btn2");
  EXPECT_EQ(Store().get_string(TextMgr::LANGUAGE), "de");
  w_->game_object().get_component<engine::Text>();
  auto* title = UiUtil::GetChildControl<engine::Text>(&w_->game_object(), "Root/BG/Header/Title");
  ASSERT_NE(title, nullptr);
  // The title is laid out again before it is read, so the text compared is the one that belongs to
  // the new language.
  title->layout();
  EXPECT_EQ(title->text(), "Einstellungen");
  EXPECT_EQ(Label("Root/BG/View/Rows/Sound/btnToggle/Label"), "An");
  TapAt("Root/BG/View/Rows/Language/btn0");
  title->layout();
  EXPECT_EQ(title->text(), "Settings");
}

// Every button's pixels on screen (its rect grown by the panel's scale), and whether it lies
// inside the screen.
struct OnScreen {
  engine::Vec2 min, max;
};
// Takes two opposite corners of the local rect, scales them and adds the position. Pixel y runs
// downwards while the rect's y runs upwards, so the upper edge r.max.y gives min.y. With a scale
// of 0.5, a centred rect 100 wide reaches 25 units to each side before it is turned into pixels.
OnScreen PixelsOf(const engine::Transform& t, const engine::UiScreen& screen) {
  const auto* rt = t.game_object().get_component<engine::RectTransform>();
  const engine::Vec3 p = t.position();
  const engine::Vec3 k = t.lossy_scale();
  const engine::UiRect r = rt->rect();
  const engine::Vec2 a = screen.to_pixels({p.x + r.min.x * k.x, p.y + r.max.y * k.y});
  const engine::Vec2 b = screen.to_pixels({p.x + r.max.x * k.x, p.y + r.min.y * k.y});
  return {a, b};
}

void ForEachButton(const engine::Transform& t, const std::function<void(const engine::Transform&)>& f) {
  // An inactive node ends the walk for its whole subtree, so checking active_self at each level is
  // enough to skip controls hidden by a parent.
  if (!t.game_object().active_self()) return;
  if (t.game_object().get_component<engine::Button>() || t.game_object().get_component<engine::Slider>())
    f(t);
  for (const engine::Transform* c : t.children()) ForEachButton(*c, f);
}

TEST_F(SettingWindowTest, EveryControlIsAFingerWideAndThePanelFitsTheScreen) {
  for (const auto& size : {std::pair{450, 800}, {390, 844}, {844, 390}, {1280, 720}}) {
    const int w = size.first, h = size.second;
    // The order matters: the new size has to be set, stepped and laid out before the screen
    // conversion is taken and rects are measured, or the pixels would mix two sizes.
    engine::Input::set_screen(w, h);
    Step(0.1f);
    update_ui_layout(ui_->scene);
    const engine::UiScreen screen = engine::UiScreen::current();
    int seen = 0;
    ForEachButton(
        w_->transform().find("Root/BG")->game_object().transform(), [&](const engine::Transform& t) {
          ++seen;
          const OnScreen px = PixelsOf(t, screen);
          // The limit is 44 pixels in each direction, with 0.01 left for rounding in the scaled
          // floats.
          EXPECT_GE(px.max.x - px.min.x, 43.99f) << t.game_object().name() << " at " << w << "x" << h;
          EXPECT_GE(px.max.y - px.min.y, 43.99f) << t.game_object().name() << " at " << w << "x" << h;
        });
    EXPECT_GE(seen, 18) << "every control of the rows was walked";
    // The panel's rect says nothing about children that reach beyond it, so the close button is
    // measured separately from the panel.
    const OnScreen close = PixelsOf(*At("Root/BG/btnClose"), screen);
    EXPECT_LE(close.max.x, static_cast<float>(w)) << "the close X inside the right edge at " << w << "x" << h;
    EXPECT_GE(close.min.y, 0.f);
    const OnScreen panel = PixelsOf(*At("Root/BG"), screen);
    EXPECT_GE(panel.min.y, 0.f) << w << "x" << h;
    EXPECT_LE(panel.max.y, static_cast<float>(h)) << w << "x" << h;
    EXPECT_GE(panel.min.x, 0.f) << w << "x" << h;
    EXPECT_LE(panel.max.x, static_cast<float>(w)) << w << "x" << h;
  }
}

TEST_F(SettingWindowTest, TheVolumeHandlesShowWhereTheVolumeIs) {
  // The volume is set from code and not by a tap, so the handle has to follow the setting itself.
  SettingInfo::Instance().SetMusic(true, 0.f);
  update_ui_layout(ui_->scene);
  const engine::Transform* band = At("Root/BG/View/Rows/Music/Volume");
  const engine::Transform* handle = At("Root/BG/View/Rows/Music/Volume/HandleArea/Handle");
  ASSERT_NE(handle, nullptr);
  const auto* rt = handle->game_object().get_component<engine::RectTransform>();
  EXPECT_GE(rt->size().x, 40.f);
  EXPECT_GE(rt->size().y, 40.f) << "a handle as tall as it is wide";
  // The bar is 240 units wide, so its left end lies 120 from the centre. The handle's centre stops
  // 22 short of either end: 22 from the left at volume 0 and 240 - 22 = 218 at full volume, a
  // travel of 196.
  const float left = band->position().x - 120.f;
  EXPECT_NEAR(handle->position().x, left + 22.f, 1.f) << "at 0 the handle sits at the left end";
  SettingInfo::Instance().SetMusic(true, 1.f);
  update_ui_layout(ui_->scene);
  EXPECT_NEAR(handle->position().x, left + 240.f - 22.f, 1.f) << "at full, the right end";
}

}  // namespace
}  // namespace curio::testing
