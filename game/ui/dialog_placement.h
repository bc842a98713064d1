// Where the tutorial dialog's box goes: the first place, in the order a player expects it
// (the bottom, the top, then rows further in; in each row the centre, the sides, then steps in
// from the sides), that covers nothing it must keep clear; else the place that covers least,
// the step's own targets weighing far more than other buttons. All in screen units (origin at the centre, y
// up).
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace curio {

struct DialogKeepClear {
  // What the step points at (pointer, hand, their targets) outweighs other buttons.
  static constexpr float kTarget = 20.f;
  static constexpr float kButton = 1.f;

  engine::UiRect rect;
  float weight = kButton;
};

class DialogPlacement {
 public:
  // Units kept between the box and the screen's edges.
  static constexpr float kMargin = 12.f;
  // Rows further in, and steps in from the sides, are this far apart.
  static constexpr float kRowStep = 40.f;

  // The candidate centres for a box of `size` on `screen`, in the order of preference.
  // Reuses its storage: no allocation once warm.
  std::span<const engine::Vec2> Candidates(const engine::UiRect& screen, engine::Vec2 size);

  // The chosen centre; cost (optional) is its weighted covered area (0: covers nothing).
  engine::Vec2 Choose(const engine::UiRect& screen, engine::Vec2 size, std::span<const DialogKeepClear> keep,
                      float* cost = nullptr);

  // Weighted area of the keep-clear rects that a box at centre covers.
  static float Cost(engine::Vec2 centre, engine::Vec2 size, std::span<const DialogKeepClear> keep);

 private:
  std::vector<engine::Vec2> candidates_;
};

}  // namespace curio
