#include "game/ui/dialog_placement.h"

#include <algorithm>

namespace curio {

std::span<const engine::Vec2> DialogPlacement::Candidates(const engine::UiRect& screen, engine::Vec2 size) {
  candidates_.clear();
  const engine::Vec2 half = size * 0.5f;
  const float lowest = screen.min.y + kMargin + half.y;
  const float highest = screen.max.y - kMargin - half.y;
  const float left = screen.min.x + kMargin + half.x;
  const float right = screen.max.x - kMargin - half.x;
  // A screen too small for the box keeps it centred rather than off an edge.
  const float cx = screen.center().x;
  const bool fitsX = left <= right;
  const bool fitsY = lowest <= highest;
  // Across a row: the centre, then the two sides, then steps in from both sides, so a box
  // that cannot sit centred moves only as far aside as it must (a button beside the HUD).
  auto row = [&](float y) {
    candidates_.emplace_back(cx, y);
    if (!fitsX || right - left < 1.f) return;
    candidates_.emplace_back(left, y);
    candidates_.emplace_back(right, y);
    for (float l = left + kRowStep, r = right - kRowStep; l < cx - 1.f; l += kRowStep, r -= kRowStep) {
      candidates_.emplace_back(l, y);
      candidates_.emplace_back(r, y);
    }
  };
  if (!fitsY) {
    row(screen.center().y);
    return candidates_;
  }
  row(lowest);
  if (highest > lowest) row(highest);
  // Then rows further in, from the bottom and the top in turn, until they meet.
  for (float lo = lowest + kRowStep, hi = highest - kRowStep; lo <= hi; lo += kRowStep, hi -= kRowStep) {
    row(lo);
    if (hi > lo) row(hi);
  }
  return candidates_;
}

float DialogPlacement::Cost(engine::Vec2 centre, engine::Vec2 size, std::span<const DialogKeepClear> keep) {
  const engine::UiRect box{centre - size * 0.5f, centre + size * 0.5f};
  float cost = 0.f;
  for (const DialogKeepClear& k : keep) {
    const engine::UiRect over = box.intersect(k.rect);
    if (!over.empty()) cost += k.weight * over.width() * over.height();
  }
  return cost;
}

engine::Vec2 DialogPlacement::Choose(const engine::UiRect& screen, engine::Vec2 size,
                                     std::span<const DialogKeepClear> keep, float* cost) {
  float best = -1.f;
  engine::Vec2 at = screen.center();
  for (const engine::Vec2 c : Candidates(screen, size)) {
    const float k = Cost(c, size, keep);
    if (best < 0.f || k < best) {
      best = k;
      at = c;
      if (k <= 0.f) break;
    }
  }
  if (cost != nullptr) *cost = std::max(best, 0.f);
  return at;
}

}  // namespace curio
