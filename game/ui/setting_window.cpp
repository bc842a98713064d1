/*
 * Runs the settings panel: clicks and slider moves write SettingInfo, whose listener calls Refresh
 * to paint the controls from the stored values. The switch, volume and text size handlers
 * therefore paint nothing themselves. Language goes through TextMgr and is repainted by hand;
 * notation and language also send money messages so amounts elsewhere redraw. InitCtrl has to find
 * the controls before InitMsg hooks them, and ClearMsg undoes InitMsg. Fit runs on opening and on
 * each update to size the panel to the screen.
 */
#include "game/ui/setting_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/data/setting_info.h"
#include "game/data/text_mgr.h"
#include "game/economy/currency_mgr.h"
#include "game/economy/tool_mgr.h"
#include "game/frame/send.h"

namespace curio {
namespace {

constexpr const char* kRows = "Root/BG/View/Rows/";
constexpr float kHeaderUnits = 96.f + 8.f + 16.f;  // the header and the view's insets
constexpr float kScreenMargin = 24.f;
const engine::Color kOn{0.24f, 0.73f, 0.33f, 1.f};
const engine::Color kIdle{0.91f, 0.86f, 0.78f, 1.f};
const engine::Color kInk{0.29f, 0.23f, 0.17f, 1.f};
const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

// Money on screen repaints in the new notation: the HUD, the rooms and the line window all
// redraw their amounts on these two messages.
void RepaintMoney() {
  // The current amounts are sent, so listeners redraw without any balance changing.
  const CurrencyMgr& c = CurrencyMgr::Instance();
  Send::SendMsg(SendType::GoldChange, {Arg(c.Gold()), Arg(c.Gold())});
  Send::SendMsg(SendType::OffetGoldChange, {Arg(c.OffsetGold()), Arg(c.maxGold())});
}

}  // namespace

SettingWindow::Toggle SettingWindow::FindToggle(std::string_view row) {
  // Button and image sit on the same object, the label on its child: "Sound" gives
  // Root/BG/View/Rows/Sound/btnToggle and, below it, /Label.
  const std::string base = std::string(kRows) + std::string(row) + "/btnToggle";
  return {Control<engine::Button>(base), Control<engine::Image>(base),
          Control<engine::Text>(base + "/Label")};
}

SettingWindow::Option SettingWindow::FindOption(std::string_view path) {
  const std::string base = std::string(kRows) + std::string(path);
  return {Control<engine::Button>(base), Control<engine::Image>(base),
          Control<engine::Text>(base + "/Label")};
}

void SettingWindow::InitCtrl() {
  btnClose_ = Control<engine::Button>("Root/BG/btnClose");
  bg_ = Control<engine::RectTransform>("Root/BG");
  // Drops the trailing slash of kRows, since the path here names the container itself.
  rows_ = Control<engine::RectTransform>(std::string(kRows, std::strlen(kRows) - 1));
  view_ = Control<engine::ScrollView>("Root/BG/View");
  confirmPanel_ = Control<engine::RectTransform>("Root/Confirm/Panel");
  saves_.InitCtrl(game_object(), type_name());
  sound_ = FindToggle("Sound");
  music_ = FindToggle("Music");
  motion_ = FindToggle("ReduceMotion");
  battery_ = FindToggle("Battery");
  tapTap_ = FindToggle("TapTap");
  soundVolume_ = Control<engine::Slider>(std::string(kRows) + "Sound/Volume");
  musicVolume_ = Control<engine::Slider>(std::string(kRows) + "Music/Volume");
  for (int i = 0; i < 3; ++i) {
    notation_[i] = FindOption(fmt::format("Numbers/btn{}", i));
    language_[i] = FindOption(fmt::format("Language/btn{}", i));
  }
  btnMinus_ = Control<engine::Button>(std::string(kRows) + "TextSize/btnMinus");
  btnPlus_ = Control<engine::Button>(std::string(kRows) + "TextSize/btnPlus");
  textSize_ = Control<engine::Text>(std::string(kRows) + "TextSize/Value");
}

void SettingWindow::OnPreOpen() {
  Refresh();
  saves_.Refresh();
  if (engine::ScrollView* v = view_.get()) v->set_normalized_position(engine::Vec2(0.f, 1.f));
  Fit();
}

// Checked on each update, so the panel follows a resized or turned screen and rows that change
// height.
void SettingWindow::update(float) { Fit(); }

void SettingWindow::Fit() {
  const engine::UiScreen screen = engine::UiScreen::current();
  // The floor keeps the division below from dividing by zero.
  const float scale = std::max(screen.scale(), 1e-3f);
  // A landscape phone fits the layout's height, which leaves a button under a finger's width.
  float k = std::max(1.f, kFingerPx / (kButtonUnits * scale));
  const engine::RectTransform* rows = rows_.get();
  engine::RectTransform* bg = bg_.get();
  if (bg == nullptr || rows == nullptr) return;
  // Width wins over finger size: with 600 units across and a panel 690 wide, k is at most (600 -
  // 48) / 690 = 0.8.
  k = std::min(k, (screen.width_units() - 2.f * kScreenMargin) / bg->size().x);
  // A screen narrower than its margins would give zero or less, and k divides the height next.
  k = std::max(k, 1e-3f);
  // Height is set in the panel's own units, before scaling, hence the division. With 1080 units
  // and k = 1.25 the limit is 1032 / 1.25 = 825.6; rows of 900 would want 1020, so the panel stops
  // at 825.6 and the rest scrolls.
  const float fit = (screen.height_units() - 2.f * kScreenMargin) / k;
  const float height = std::min(kHeaderUnits + rows->size().y, fit);
  // Differences of half a unit or less are ignored, so a settled panel is not resized on each
  // update.
  if (std::abs(bg->size().y - height) > 0.5f) bg->set_size(engine::Vec2(bg->size().x, height));
  if (std::abs(k - fitScale_) > 1e-4f) {
    // Remembers the scale last applied, so the transforms are written only when it changes. The
    // confirm panel lies outside Root/BG and needs the same scale set separately.
    fitScale_ = k;
    bg->transform().set_local_scale(engine::Vec3(k, k, 1.f));
    if (engine::RectTransform* p = confirmPanel_.get())
      p->transform().set_local_scale(engine::Vec3(k, k, 1.f));
  }
}

void SettingWindow::Hook(engine::Button* b, std::function<void()> fn) {
  hooks_.emplace_back();
  hooks_.back().Add(b, std::move(fn));
}

void SettingWindow::InitMsg() {
  hooks_.clear();
  // The calls below add 14 hooks, so this room keeps the vector from moving them while it grows.
  hooks_.reserve(20);
  Hook(btnClose_.get(), [this] { OnCloseClick(); });
  Hook(sound_.button.get(), [this] { OnSoundToggle(); });
  Hook(music_.button.get(), [this] { OnMusicToggle(); });
  Hook(motion_.button.get(), [this] { OnReduceMotion(); });
  Hook(battery_.button.get(), [this] { OnBattery(); });
  Hook(tapTap_.button.get(), [this] { OnTapTap(); });
  for (int i = 0; i < 3; ++i) {
    Hook(notation_[i].button.get(), [this, i] { OnNotation(i); });
    Hook(language_[i].button.get(), [this, i] { OnLanguage(i); });
  }
  Hook(btnMinus_.get(), [this] { OnTextSize(-0.1f); });
  Hook(btnPlus_.get(), [this] { OnTextSize(0.1f); });
  saves_.InitMsg();
  if (engine::Slider* s = soundVolume_.get()) {
    // The slider counts in tenths: 7 stores a volume of 0.7. Dragging above 0 also switches the
    // sound on, while dragging to 0 leaves the switch as it was.
    soundSlider_ = s->add_listener([](float v) {
      SettingInfo& st = SettingInfo::Instance();
      st.SetSound(v > 0.f ? true : st.SoundOn(), v / 10.f);
    });
  }
  if (engine::Slider* s = musicVolume_.get()) {
    musicSlider_ = s->add_listener([](float v) {
      SettingInfo& st = SettingInfo::Instance();
      st.SetMusic(v > 0.f ? true : st.MusicOn(), v / 10.f);
    });
  }
  // The callback holds this window, so ClearMsg has to remove it by the id kept here.
  settingListener_ = SettingInfo::Instance().AddListener([this] { Refresh(); });
}

void SettingWindow::ClearMsg() {
  for (auto& h : hooks_) h.Remove();
  hooks_.clear();
  saves_.ClearMsg();
  if (engine::Slider* s = soundVolume_.get()) s->remove_listener(soundSlider_);
  if (engine::Slider* s = musicVolume_.get()) s->remove_listener(musicSlider_);
  soundSlider_ = musicSlider_ = 0;
  SettingInfo::Instance().RemoveListener(settingListener_);
  settingListener_ = 0;
}

void SettingWindow::ShowToggle(const Toggle& t, bool on) {
  if (engine::Image* i = t.image.get()) i->set_color(on ? kOn : kIdle);
  if (engine::Text* l = t.label.get()) {
    l->set_text_id(on ? "settings.on" : "settings.off");
    l->set_color(on ? kWhite : kInk);
  }
}

void SettingWindow::ShowOption(const Option& o, bool selected) {
  if (engine::Image* i = o.image.get()) i->set_color(selected ? kOn : kIdle);
  if (engine::Text* l = o.label.get()) l->set_color(selected ? kWhite : kInk);
}

void SettingWindow::Refresh() {
  const SettingInfo& s = SettingInfo::Instance();
  ShowToggle(sound_, s.SoundOn());
  ShowToggle(music_, s.MusicOn());
  ShowToggle(motion_, s.ReduceMotion());
  ShowToggle(battery_, s.BatterySaver());
  ShowToggle(tapTap_, s.TapTap());
  // Setting the value without notifying keeps a repaint from running the slider listener, which
  // would write the setting again. Rounding brings a stored 0.7 back to exactly 7.
  if (engine::Slider* v = soundVolume_.get()) v->set_value_without_notify(std::round(s.SoundVolume() * 10.f));
  if (engine::Slider* v = musicVolume_.get()) v->set_value_without_notify(std::round(s.MusicVolume() * 10.f));
  std::string example;
  for (int i = 0; i < 3; ++i) {
    // The button number is the enum value, here and in OnNotation, so btn0 to btn2 must stay in
    // the order of NumberNotation.
    const auto n = static_cast<NumberNotation>(i);
    // The notation is passed explicitly so each button shows its own style, whichever one is
    // selected.
    ToolMgr::Instance().ACNum(example, kNotationExample, true, false, 3, n);
    if (engine::Text* l = notation_[i].label.get()) l->set_text(example);
    ShowOption(notation_[i], s.Notation() == n);
  }
  const auto& langs = TextMgr::Languages();
  // Stops at the shorter of buttons and languages. OnLanguage uses the same index into the list,
  // so both must keep its order.
  for (std::size_t i = 0; i < language_.size() && i < langs.size(); ++i) {
    if (engine::Text* l = language_[i].label.get()) l->set_text(langs[i].name);
    ShowOption(language_[i], TextMgr::Instance().Language() == langs[i].code);
  }
  if (engine::Text* t = textSize_.get()) t->set_text(fmt::format("{}%", std::lround(s.TextSize() * 100.f)));
  // The limits lie halfway between steps of 0.1, so small float errors do not matter: minus works
  // at 1.0 but not at 0.9, plus at 1.3 but not at 1.4.
  if (engine::Button* b = btnMinus_.get()) b->set_interactable(s.TextSize() > 0.95f);
  if (engine::Button* b = btnPlus_.get()) b->set_interactable(s.TextSize() < 1.35f);
}

void SettingWindow::OnSoundToggle() {
  SettingInfo& s = SettingInfo::Instance();
  // Switching on at volume 0 would stay silent: give it the default back.
  const float v = s.SoundVolume() > 0.f ? s.SoundVolume() : SettingInfo::kDefaultSoundVolume;
  // Only the switch flips when the volume is above 0. At 0 the default volume is stored in both
  // directions, also when switching off.
  s.SetSound(!s.SoundOn(), v);
}

void SettingWindow::OnMusicToggle() {
  SettingInfo& s = SettingInfo::Instance();
  const float v = s.MusicVolume() > 0.f ? s.MusicVolume() : SettingInfo::kDefaultMusicVolume;
  s.SetMusic(!s.MusicOn(), v);
}

void SettingWindow::OnNotation(int index) {
  if (index < 0 || index > 2) return;
  SettingInfo::Instance().SetNotation(static_cast<NumberNotation>(index));
  // Must follow SetNotation, or the amounts would be redrawn in the old notation.
  RepaintMoney();
}

void SettingWindow::OnTextSize(float step) {
  SettingInfo& s = SettingInfo::Instance();
  // The range is not checked here; Refresh disables the button at either end.
  s.SetTextSize(s.TextSize() + step);
}

void SettingWindow::OnLanguage(int index) {
  const auto& langs = TextMgr::Languages();
  // A button without a language behind it does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= langs.size()) return;
  TextMgr::Instance().SetLanguage(langs[static_cast<std::size_t>(index)].code);
  RepaintMoney();  // "Free" and any amount with words
  Refresh();
  // The backup rows carry labels in the player's language, so they are rebuilt too; this also
  // closes an open question.
  saves_.Refresh();
}

void SettingWindow::OnReduceMotion() {
  SettingInfo& s = SettingInfo::Instance();
  s.SetReduceMotion(!s.ReduceMotion());
}

void SettingWindow::OnBattery() {
  SettingInfo& s = SettingInfo::Instance();
  s.SetBatterySaver(!s.BatterySaver());
}

void SettingWindow::OnTapTap() {
  SettingInfo& s = SettingInfo::Instance();
  s.SetTapTap(!s.TapTap());
}

void SettingWindow::OnCloseClick() { CloseWindow(); }

// Hooks the click once for the component's life; on_destroy takes it off. Without a button the
// error is logged and nothing is hooked.
void SettingButton::awake() {
  engine::Button* b = game_object().get_component<engine::Button>();
  if (b == nullptr) {
    engine::Log::error("SettingButton: no button on " + game_object().name());
    return;
  }
  hook_.Add(b, [] { WindowMgr::Instance().OpenWindow<SettingWindow>(); });
}

void SettingButton::on_destroy() { hook_.Remove(); }

}  // namespace curio
