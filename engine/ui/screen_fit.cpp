// Fitting a tall window into a short screen.
#include "engine/ui/screen_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScreenFit::load(const Fields& f) {
  f.read("size", size);
  // Written as a negated test so that NaN is refused along with zero and negatives; factor()
  // divides by both.
  if (!(size.x > 0.f) || !(size.y > 0.f)) {
    f.malformed("size", "two sizes above zero");
    size = Vec2(750.f, 1334.f);
  }
}

float ScreenFit::factor(Vec2 parent_size) const {
  const float k = std::min({1.f, parent_size.x / size.x, parent_size.y / size.y});
  // The floor keeps 1 / k finite for a parent of zero size.
  return k > 1e-3f ? k : 1e-3f;
}

void ScreenFit::apply(RectTransform& rt, const UiRect& parent) {
  const float k = factor(parent.size());
  if (rt.anchor_min() != Vec2(0.f) || rt.anchor_max() != Vec2(1.f)) rt.set_anchors(Vec2(0.f), Vec2(1.f));
  // size_delta adds to the stretched span: a 750 x 667 parent with k = 0.5 gets a 1500 x 1334
  // rect, drawn at 750 x 667.
  const Vec2 delta = parent.size() * (1.f / k - 1.f);
  const Vec2 now = rt.size_delta();
  if (std::abs(now.x - delta.x) > 1e-3f || std::abs(now.y - delta.y) > 1e-3f) rt.set_size_delta(delta);
  // Scaling works around the pivot, so it must be central.
  if (rt.pivot() != Vec2(0.5f)) rt.set_pivot(Vec2(0.5f));
  applied_ = k;
  if (transform().local_scale() != Vec3(k, k, 1.f)) transform().set_local_scale(Vec3(k, k, 1.f));
}

}  // namespace engine
