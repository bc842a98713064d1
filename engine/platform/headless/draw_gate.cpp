/*
 * Weighs each frame's transform counter, framebuffer size and clock against values kept from
 * earlier calls, and skips the draw when the battery saver is on and nothing differs.
 */
#include "engine/platform/headless/draw_gate.h"

#include "engine/core/frame_policy.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {

bool DrawGate::should_draw(bool pointer_activity, int framebuffer_w, int framebuffer_h, double now) {
  const std::uint64_t changes = Transform::change_count();
  // Called outside the || chain, so it runs on every call, even with the saver off.
  const bool requested = FramePolicy::take_draw_request();
  const bool draw = !FramePolicy::battery_saver() || requested || pointer_activity || changes != changes_ ||
                    framebuffer_w != w_ || framebuffer_h != h_ || TweenManager::global().active_count() > 0 ||
                    now - last_draw_ >= FramePolicy::kStillRedraw;
  changes_ = changes;
  if (!draw) {
    FramePolicy::count_skipped();
    return false;
  }
  w_ = framebuffer_w;
  h_ = framebuffer_h;
  last_draw_ = now;
  return true;
}

}  // namespace engine
