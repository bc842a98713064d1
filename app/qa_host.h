// The running game as a QA script sees it: where a tap on a path lands, live values and
// saved keys, the clock and the frame step.
#pragma once

#include <cstdint>
#include <vector>

#include "app/qa_script.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class GameObject;
}

namespace curio {

class GameApp;

// The clock of a headless run: base time plus the seconds the frames have run.
struct HeadlessClock {
  std::int64_t base_ms = 0;
  double elapsed_s = 0.0;
};

class GameQaHost : public QaHost {
 public:
  GameQaHost(GameApp& app, float& step, HeadlessClock& clock) : app_(app), step_(step), clock_(clock) {}

  std::optional<engine::Vec2> TargetPixel(std::string_view path, std::string& why) override;
  // Where a tap on the object lands (a UI control's centre, a collider's centre as its camera
  // sees it); nothing with a reason when it is hidden or off screen.
  std::optional<engine::Vec2> PixelOf(engine::GameObject& o, std::string& why);
  std::optional<std::string> Value(std::string_view key) override;
  engine::Vec2 ScreenSize() override;
  bool Visible(std::string_view path, std::string& why) override;
  bool Tappable(std::string_view path, std::string& why) override;
  float PieceLift() override;
  // The HUD's rects on the screen now (pointer pixels, y down), but those of o or around it:
  // what a target must stay clear of.
  std::vector<engine::UiRect> HudRects(const engine::GameObject& o);
  // What a press on o meets: o, or for UI that takes no press itself (a picture on a card)
  // the nearest drawn ancestor in its window that does.
  static engine::GameObject* PressedPart(engine::GameObject& o);
  bool Screenshot(const std::string& file, std::string& why) override;
  void SetStep(float seconds) override { step_ = seconds; }
  void SetClockMs(std::int64_t ms) override;
  void Quit() override;

 private:
  // The object a path names (the first match that is active, for paths with "*").
  engine::GameObject* Resolve(std::string_view path, std::string& why);

  GameApp& app_;
  float& step_;
  HeadlessClock& clock_;
};

}  // namespace curio
