// The settings window, opened from the HUD's gear: sound and music with their volumes, number
// notation, text size, language, reduced motion, the battery saver and tap instead of drag,
// then the saves (SettingSaves). Every control writes SettingInfo (or the language) at once
// and the window shows the result. The rows scroll inside a panel that fits the screen, and
// the panel grows on screens where its buttons would be smaller than a finger.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/object_ref.h"
#include "game/ui/base_window_wrapper.h"
#include "game/ui/setting_saves.h"
#include "game/ui/util.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollView;
class Slider;
class Text;
}  // namespace engine

namespace curio {

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
 public:
  static constexpr const char* kWindowName = "SettingWindow";
  // The amount the notation buttons show in their notation.
  static constexpr double kNotationExample = 12345678.0;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void update(float dt) override;

  // Shows every control as the settings stand.
  void Refresh();

  void OnSoundToggle();
  void OnMusicToggle();
  void OnNotation(int index);
  void OnTextSize(float step);
  void OnLanguage(int index);
  void OnReduceMotion();
  void OnBattery();
  void OnTapTap();
  void OnCloseClick();

  engine::Button* btnClose() const { return btnClose_.get(); }
  SettingSaves& saves() { return saves_; }
  // The panel's scale on this screen: at least 1, more where a button would be under 44 px.
  float panel_scale() const { return fitScale_; }

  // Every button of the window is at least this tall and wide, in units.
  static constexpr float kButtonUnits = 88.f;
  static constexpr float kFingerPx = 44.f;

 private:
  struct Toggle {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> label;
  };
  struct Option {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> label;
  };
  Toggle FindToggle(std::string_view row);
  Option FindOption(std::string_view path);
  static void ShowToggle(const Toggle& t, bool on);
  static void ShowOption(const Option& o, bool selected);
  void Hook(engine::Button* b, std::function<void()> fn);
  // Scales the panel for a finger and fits its height to the screen and the rows it holds.
  void Fit();

  engine::Ref<engine::Button> btnClose_;
  engine::Ref<engine::RectTransform> bg_, rows_, confirmPanel_;
  engine::Ref<engine::ScrollView> view_;
  SettingSaves saves_;
  float fitScale_ = 1.f;
  Toggle sound_, music_, motion_, battery_, tapTap_;
  engine::Ref<engine::Slider> soundVolume_, musicVolume_;
  std::array<Option, 3> notation_;
  std::array<Option, 3> language_;
  engine::Ref<engine::Button> btnMinus_, btnPlus_;
  engine::Ref<engine::Text> textSize_;
  std::vector<ButtonHook> hooks_;
  engine::ListenerId soundSlider_ = 0, musicSlider_ = 0;
  int settingListener_ = 0;
};

// On the HUD's gear (template component "SettingButton"): a click opens the settings window.
class SettingButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SettingButton";
  const char* type_name() const override { return kTypeName; }

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  ButtonHook hook_;
};

}  // namespace curio
