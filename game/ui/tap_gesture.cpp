/*
 * Judges taps by a tolerance worked out from the current screen height on each call, and picks tap
 * wordings while the setting is on.
 */
#include "game/ui/tap_gesture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "game/data/setting_info.h"

namespace curio {

bool TapGesture::On() { return SettingInfo::Instance().TapTap(); }

float TapGesture::SlopPx() {
  // A screen 1000 px high gives 30 px; below about 334 px the 10 px minimum takes over.
  return std::max(kMinSlopPx, kSlopShare * static_cast<float>(engine::Input::screen_height()));
}

std::string TapGesture::TextId(std::string_view id) {
  std::string out(id);
  if (!On()) return out;
  for (std::string_view worded : kTapWorded)
    if (worded == id) return out + ".tap";
  return out;
}

bool TapGesture::IsTap(engine::Vec2 down, engine::Vec2 up) {
  const float slop = SlopPx();
  // Each axis is judged alone: at a slop of 30, a move of 25 by 25 is still a tap.
  return std::abs(up.x - down.x) < slop && std::abs(up.y - down.y) < slop;
}

}  // namespace curio
