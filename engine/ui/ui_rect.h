// Rectangle math of the UI layout: anchors, pivots, size deltas in reference units.
#pragma once

#include "engine/core/math.h"

namespace engine {

// Axis-aligned rectangle; min is the lower-left corner (y up).
struct UiRect {
  Vec2 min{0.f, 0.f};
  Vec2 max{0.f, 0.f};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Half-open on the max side so two touching rects never both hold a point.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  UiRect intersect(const UiRect& o) const;
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// The anchoring rule of one element inside its parent's rect, all in the parent's local units:
// the anchors span the box parent.min + anchor * parent.size; size_delta is added to that
// box's size; the pivot (0..1 inside the element) sits at the anchors' pivot-weighted
// reference point plus anchored_position.
struct UiAnchoring {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{0.f, 0.f};
  Vec2 size_delta{100.f, 100.f};
};

struct UiPlacement {
  UiRect rect;    // the element's rect in its own local space (pivot at the origin)
  Vec2 position;  // where its pivot (the local origin) lies in the parent's local space
};

// Places an element in a parent rect given in the parent's local space.
UiPlacement place_in_parent(const UiRect& parent, const UiAnchoring& a);

// The reference point that anchored_position is measured from (anchors lerped by the pivot).
Vec2 anchor_reference(const UiRect& parent, const UiAnchoring& a);

}  // namespace engine
