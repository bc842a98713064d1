// Tap instead of drag (the player's setting): what counts as a tap, and how large a place a
// tap must find. Pointer pixels are CSS pixels in the browser and window pixels natively.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace curio {

struct TapGesture {
  // The smallest side of a place a tap has to hit.
  static constexpr float kMinTargetPx = 44.f;
  // A press and release this share of the screen's height apart (per axis) are a tap.
  static constexpr float kSlopShare = 0.03f;
  static constexpr float kMinSlopPx = 10.f;

  // The setting is on.
  static bool On();
  // The press at down and the release at up are one tap, not a drag.
  static bool IsTap(engine::Vec2 down, engine::Vec2 up);
  static float SlopPx();

  // Texts that tell the player to drag, each with a tap wording under "<id>.tap"
  // (scripts/content/texts_taptap.py).
  static constexpr std::string_view kTapWorded[] = {"repair.hint", "exhibit.bag", "dialog.6", "dialog.7"};
  // The text id to show for id: its tap wording while the setting is on, else id itself.
  static std::string TextId(std::string_view id);
};

}  // namespace curio
