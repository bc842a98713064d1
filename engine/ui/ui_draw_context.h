// What a graphic needs to append its quads: where its local units go and what it inherits.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct UiDrawContext {
  UiDrawList* list = nullptr;
  UiSpace space = UiSpace::Screen;
  // Element local units -> pointer pixels (screen) or world (world canvases).
  Mat4 to_target{1.f};
  UiRect rect;        // the element's local rect
  float alpha = 1.f;  // group alpha inherited from above
  Color tint;         // button tint for the element's own image
  bool has_clip = false;
  Vec4 clip{0.f};  // pixels, y down

  // Appends one quad from a local-space rectangle and its uv rect (u0, v0 top-left).
  void quad(const UiRect& r, const Vec4& uv, const Color& c, UiTextureId tex) const;
  // Appends a quad from four local corners (top-left, top-right, bottom-right, bottom-left).
  void quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& c, UiTextureId tex) const;
};

}  // namespace engine
