// The flat per-frame list of UI quads that the renderer draws.
//
// How to draw it:
//  - Build it once per frame after the game's frame: build_ui_draw_list(scene, UiScreen, list).
//  - Draw the batches in order, each batch's quads in order, with alpha blending
//    (straight alpha: src * a + dst * (1 - a)), no depth test, no culling.
//  - A batch with space == Screen: corner positions are pointer pixels, x right and y down
//    from the top-left (z unused); project with ortho(0, screen.width_px, screen.height_px, 0).
//    Screen batches come after every world batch and go on top of the 3D scene.
//  - A batch with space == World: corner positions are world positions; project with the
//    view-projection of `camera` (the scene camera that renders the canvas's layer), after
//    the opaque 3D pass, depth test on but depth writes off, so 3D objects in front hide it.
//  - Per quad: sample texture `texture` (see ui_texture.h; re-upload when its version
//    changed) at the interpolated uv and multiply by `color`. Corners go
//    0 = top-left, 1 = top-right, 2 = bottom-right, 3 = bottom-left (two triangles 0-1-2, 0-2-3).
//  - `clip` is a scissor rectangle in pointer pixels (x0, y0, x1, y1, y down); multiply by
//    screen.dpr for the framebuffer. A quad with has_clip false is not clipped. Consecutive
//    quads with the same texture and clip can go in one draw call.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class Scene;
class Camera;

struct UiQuad {
  Vec3 pos[4];
  Vec2 uv[4];
  Color color;
  UiTextureId texture = kWhiteTexture;
  bool has_clip = false;
  Vec4 clip{0.f, 0.f, 0.f, 0.f};
};

enum class UiSpace { Screen, World };

struct UiBatch {
  UiSpace space = UiSpace::Screen;
  const Camera* camera = nullptr;  // World batches only
  std::size_t first = 0;           // index into UiDrawList::quads
  std::size_t count = 0;
};

struct UiDrawList {
  UiScreen screen;
  std::vector<UiQuad> quads;
  std::vector<UiBatch> batches;
  std::size_t glyph_count = 0;

  // Keeps capacity: a warm list never allocates.
  void clear();
};

// Lays out every active canvas of the scene (screen-space ones by layer, sort order and
// creation; world-space ones with their cameras) and fills `out`, reusing its capacity.
void build_ui_draw_list(Scene& scene, const UiScreen& screen, UiDrawList& out);

}  // namespace engine
