// Anchor and pivot math of the UI layout.
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {

// Computes where an element sits in its parent and overlaps rects; disjoint inputs collapse to
// zero size at the larger min, so width and height never go negative.
UiRect UiRect::intersect(const UiRect& o) const {
  UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
  if (r.max.x < r.min.x) r.max.x = r.min.x;
  if (r.max.y < r.min.y) r.max.y = r.min.y;
  return r;
}

Vec2 anchor_reference(const UiRect& parent, const UiAnchoring& a) {
  const Vec2 lo = parent.min + a.anchor_min * parent.size();
  const Vec2 hi = parent.min + a.anchor_max * parent.size();
  return lo + (hi - lo) * a.pivot;
}

UiPlacement place_in_parent(const UiRect& parent, const UiAnchoring& a) {
  const Vec2 span = (a.anchor_max - a.anchor_min) * parent.size();
  // With a parent 200 wide, anchors 0 and 1 and size_delta -20, the width is 180; pivot 0.5 then
  // gives -90..90.
  const Vec2 size = span + a.size_delta;
  UiPlacement p;
  p.position = anchor_reference(parent, a) + a.anchored_position;
  p.rect.min = -a.pivot * size;
  p.rect.max = (Vec2(1.f) - a.pivot) * size;
  return p;
}

}  // namespace engine
