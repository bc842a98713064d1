// Turning local-space rectangles into draw-list quads.
#include "engine/ui/ui_draw_context.h"

namespace engine {

// Turns local rectangles into draw-list quads: the rectangle form derives corners and uvs, and the
// corner form transforms and appends them.
void UiDrawContext::quad(const UiRect& r, const Vec4& uv, const Color& c, UiTextureId tex) const {
  // Local y points up, so the top corners take max.y and pair with uv.y, the top v.
  const Vec2 corners[4] = {Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.max.y), Vec2(r.max.x, r.min.y),
                           Vec2(r.min.x, r.min.y)};
  const Vec2 uvs[4] = {Vec2(uv.x, uv.y), Vec2(uv.z, uv.y), Vec2(uv.z, uv.w), Vec2(uv.x, uv.w)};
  quad(corners, uvs, c, tex);
}

void UiDrawContext::quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& c,
                         UiTextureId tex) const {
  if (!list) return;
  UiQuad q;
  for (int i = 0; i < 4; ++i) {
    const Vec4 p = to_target * Vec4(corners[i].x, corners[i].y, 0.f, 1.f);
    q.pos[i] = Vec3(p.x, p.y, p.z);
    q.uv[i] = uvs[i];
  }
  // Stored as given: the caller has to multiply in alpha and tint beforehand.
  q.color = c;
  q.texture = tex;
  q.has_clip = has_clip;
  q.clip = clip;
  list->quads.push_back(q);
}

}  // namespace engine
