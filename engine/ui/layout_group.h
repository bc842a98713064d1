// Arranges the active children of an element in a column, a row or a grid (list entries taken
// from a pool, bag slots), and can grow the element to fit them (the content of a scroll view).
// Children keep their own sizes (grid: every cell is cell_size); their anchors are set to the
// element's top-left corner (column, grid) or top-left (row) and their anchored positions are
// written each layout pass.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class LayoutDirection : std::uint8_t { Vertical, Horizontal, Grid };
enum class LayoutAlign : std::uint8_t { Start, Center, End };

// Template fields: "direction": "vertical" | "horizontal" | "grid", "spacing": [x, y],
// "padding": [left, bottom, right, top], "cell_size": [w, h] (grid), "columns" (grid; 0 fits
// as many as the width holds), "align": "start" | "center" | "end" (across the flow),
// "fit_content": true to size the element along the flow to what it holds.
class LayoutGroup : public Component {
 public:
  const char* type_name() const override { return "LayoutGroup"; }
  void load(const Fields& fields) override;

  LayoutDirection direction = LayoutDirection::Vertical;
  Vec2 spacing{0.f, 0.f};
  Vec4 padding{0.f, 0.f, 0.f, 0.f};
  Vec2 cell_size{100.f, 100.f};
  int columns = 0;
  LayoutAlign align = LayoutAlign::Start;
  bool fit_content = false;

  // Places the children inside `rect` (the element's local rect; the layout pass calls it).
  // Returns the size the children need (padding included).
  Vec2 arrange(const UiRect& rect);
  // The size the children need, without moving anything.
  Vec2 content_size(const UiRect& rect) const;
};

}  // namespace engine
