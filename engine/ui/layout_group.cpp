// Column, row and grid arrangement of an element's children.
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Returns null for a child the layout skips: one whose own active flag is off, one already
// destroyed, or one without a RectTransform. Pooled entries that are switched off therefore take
// no space.
RectTransform* child_rect(const Transform* t) {
  const GameObject& o = t->game_object();
  if (!o.active_self() || o.is_destroyed()) return nullptr;
  return o.get_component<RectTransform>();
}

// A child's size whatever its anchors, in the group's units.
Vec2 child_size(const RectTransform& rt, const UiRect& rect) {
  // The anchor span times the group's size, plus size_delta. Once place() has collapsed the
  // anchors to a point the span is zero, so later passes read back the size fixed by the first
  // one.
  return (rt.anchor_max() - rt.anchor_min()) * rect.size() + rt.size_delta();
}

int grid_columns(const LayoutGroup& g, const UiRect& rect) {
  // A positive columns value wins over the width. Otherwise n cells need n - 1 gaps, so one
  // spacing is added to the inner width before dividing: inner width 410, cells of 100 and spacing
  // 10 give 420 / 110, so 3 columns. The result is at least 1 because callers divide by it.
  if (g.columns > 0) return g.columns;
  const float inner = rect.width() - g.padding.x - g.padding.z;
  const float step = g.cell_size.x + g.spacing.x;
  return std::max(1, step > 0.f ? static_cast<int>(std::floor((inner + g.spacing.x) / step)) : 1);
}

void place(RectTransform& rt, Vec2 size, Vec2 top_left_from_corner) {
  // Anchored at the group's top-left corner; the pivot lands where the child's top-left is
  // plus pivot * size (y down from the top).
  const Vec2 pivot = rt.pivot();
  // Example: top-left (10, 20), size (100, 50) and pivot (0.5, 0.5) give (60, -45).
  const Vec2 pos(top_left_from_corner.x + pivot.x * size.x,
                 -top_left_from_corner.y - (1.f - pivot.y) * size.y);
  // The setters below rewrite the child's Transform, so each is called on a real difference and a
  // settled layout changes nothing. With both anchors on one point, size_delta is the size itself.
  if (rt.anchor_min() != Vec2(0.f, 1.f) || rt.anchor_max() != Vec2(0.f, 1.f)) {
    rt.set_anchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));
    rt.set_size_delta(size);
  }
  if (rt.size_delta() != size) rt.set_size_delta(size);
  // This getter includes a direct write to the Transform, so a child moved by hand is put back in
  // its slot.
  const Vec2 now = rt.anchored_position();
  if (std::abs(now.x - pos.x) > 1e-4f || std::abs(now.y - pos.y) > 1e-4f) {
    rt.set_anchored_position(pos);
  }
}

// With room 300 and size 100, Center gives 100 and End gives 200. A child larger than the room
// gets a negative offset and sticks out on both sides (Center) or at the start (End).
float cross_offset(LayoutAlign a, float room, float size) {
  if (a == LayoutAlign::Center) return (room - size) * 0.5f;
  if (a == LayoutAlign::End) return room - size;
  return 0.f;
}

}  // namespace

void LayoutGroup::load(const Fields& f) {
  std::string s;
  if (f.read("direction", s)) {
    if (s == "vertical")
      direction = LayoutDirection::Vertical;
    else if (s == "horizontal")
      direction = LayoutDirection::Horizontal;
    else if (s == "grid")
      direction = LayoutDirection::Grid;
    else
      f.malformed("direction", "\"vertical\", \"horizontal\" or \"grid\"");
  }
  float one = 0.f;
  // When the value does not read as a pair, a single number is tried and used for both axes: 8
  // becomes (8, 8).
  if (f.has("spacing") && !f.read("spacing", spacing)) {
    if (f.read("spacing", one)) spacing = Vec2(one);
  }
  f.read("padding", padding);
  f.read("cell_size", cell_size);
  f.read("columns", columns);
  if (f.read("align", s)) {
    if (s == "start")
      align = LayoutAlign::Start;
    else if (s == "center")
      align = LayoutAlign::Center;
    else if (s == "end")
      align = LayoutAlign::End;
    else
      f.malformed("align", "\"start\", \"center\" or \"end\"");
  }
  f.read("fit_content", fit_content);
}

Vec2 LayoutGroup::content_size(const UiRect& rect) const {
  const Transform& t = transform();
  int n = 0;
  Vec2 sum(0.f), widest(0.f);
  for (const Transform* c : t.children()) {
    const RectTransform* rt = child_rect(c);
    if (!rt) continue;
    const Vec2 s = direction == LayoutDirection::Grid ? cell_size : child_size(*rt, rect);
    sum += s;
    widest = glm::max(widest, s);
    ++n;
  }
  const Vec2 pad(padding.x + padding.z, padding.y + padding.w);
  // Without this exit the n - 1 gaps below would count as minus one spacing.
  if (n == 0) return pad;
  switch (direction) {
    case LayoutDirection::Vertical:
      return pad + Vec2(widest.x, sum.y + spacing.y * static_cast<float>(n - 1));
    case LayoutDirection::Horizontal:
      return pad + Vec2(sum.x + spacing.x * static_cast<float>(n - 1), widest.y);
    case LayoutDirection::Grid: {
      const int cols = grid_columns(*this, rect);
      // Division rounded up: 7 children in 3 columns give 9 / 3 = 3 rows.
      const int rows = (n + cols - 1) / cols;
      // Fewer children than columns take just the width they fill.
      const int used = std::min(n, cols);
      return pad + Vec2(cell_size.x * static_cast<float>(used) + spacing.x * static_cast<float>(used - 1),
                        cell_size.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1));
    }
  }
  return pad;
}

Vec2 LayoutGroup::arrange(const UiRect& rect) {
  const Vec2 inner(rect.width() - padding.x - padding.z, rect.height() - padding.y - padding.w);
  // Padding is ordered left, bottom, right, top, so w is the top inset.
  Vec2 cursor(padding.x, padding.w);  // from the top-left corner, y down
  const int cols = direction == LayoutDirection::Grid ? grid_columns(*this, rect) : 0;
  int index = 0;
  for (const Transform* c : transform().children()) {
    RectTransform* rt = child_rect(c);
    if (!rt) continue;
    switch (direction) {
      case LayoutDirection::Vertical: {
        const Vec2 s = child_size(*rt, rect);
        place(*rt, s, Vec2(padding.x + cross_offset(align, inner.x, s.x), cursor.y));
        cursor.y += s.y + spacing.y;
        break;
      }
      case LayoutDirection::Horizontal: {
        const Vec2 s = child_size(*rt, rect);
        place(*rt, s, Vec2(cursor.x, padding.w + cross_offset(align, inner.y, s.y)));
        cursor.x += s.x + spacing.x;
        break;
      }
      case LayoutDirection::Grid: {
        const int col = index % cols, row = index / cols;
        place(*rt, cell_size,
              Vec2(padding.x + static_cast<float>(col) * (cell_size.x + spacing.x),
                   padding.w + static_cast<float>(row) * (cell_size.y + spacing.y)));
        break;
      }
    }
    // Skipped children do not reach this line, so they leave no hole in the grid.
    ++index;
  }
  return content_size(rect);
}

}  // namespace engine
