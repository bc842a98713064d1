// Delivers the pointer to the UI once per frame: the press goes to the topmost raycast target
// under it (handlers are looked up from that object upwards: Button / PointerArea for press
// and click, ScrollView / Slider / Scrollbar / PointerArea for drags), release and drags follow
// the press, and a click fires when the release is over the pressed object's click handler
// and no drag handler took the gesture over. The 3D camera asks pointer_over_ui() so presses
// on the UI do not reach the world.
//
// Frame order: step() right after the platform fed engine::Input and before the scene ticks,
// so button listeners run before behaviours and the camera's tick already knows whether the
// press landed on the UI. Call reset() when the scene is replaced.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_screen.h"

namespace engine {

class Scene;

class UiEventSystem {
 public:
  static UiEventSystem& instance();

  // Once per frame after engine::Input was fed: lays the UI out, ray casts the pointer and
  // delivers the events; steps scroll-view inertia with the unscaled frame time.
  void step(Scene& scene);
  void step(Scene& scene, const UiScreen& screen, float unscaled_dt);

  // The pointer is over a raycast target this frame (checked at the press position on the
  // frame of a press). Also true while a press that began on the UI is held.
  bool pointer_over_ui() const { return over_ui_ || (press_ && press_on_ui_); }
  // The press of this frame landed on the UI.
  bool pressed_on_ui() const { return pressed_this_frame_ && press_on_ui_; }
  // Object the current press went to (nullptr when none / released).
  GameObject* pressed_object() const { return press_ ? press_target_.get() : nullptr; }
  // Topmost raycast target under the pointer this frame.
  GameObject* hovered_object() const { return hovered_.get(); }
  bool dragging() const { return dragging_; }

  // Pixels the pointer must move from the press before a drag begins.
  float drag_threshold_px() const { return drag_threshold_; }
  void set_drag_threshold_px(float px) { drag_threshold_ = px; }

  // Forgets the press in progress (scene change, tests).
  void reset();

 private:
  void begin_press(Scene& scene, const UiScreen& screen, Vec2 pos);
  void finish_press(Scene& scene, const UiScreen& screen, Vec2 pos);

  bool over_ui_ = false;
  bool press_ = false;
  bool press_on_ui_ = false;
  bool pressed_this_frame_ = false;
  bool dragging_ = false;
  float drag_threshold_ = 10.f;
  Vec2 press_pos_{0.f};
  Vec2 last_pos_{0.f};
  ObjectRef press_target_;  // the raycast hit
  ObjectRef down_handler_;  // object holding the Button / PointerArea that took the press
  ObjectRef click_handler_;
  ObjectRef drag_handler_;
  ObjectRef hovered_;
};

// Lays out every canvas of the scene: RectTransforms write their Transforms, sliders and
// scroll bars place their fills and handles, scroll views clamp their content and glide on by
// inertia for `unscaled_dt` seconds. Screen-space rects follow engine::Input's screen size.
// With include_inactive (the event system's pass) hidden windows are laid out too, so the
// world positions of their elements stay right while they are closed.
void update_ui_layout(Scene& scene, float unscaled_dt = 0.f, bool include_inactive = true);

}  // namespace engine
