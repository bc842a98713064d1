// UI tweens on the generic tween manager.
#include "engine/ui/ui_tweens.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Each function here builds one tween from a getter, a setter, an end value and a duration, and
// hands it to a TweenManager. The overloads without a manager argument run on the global manager;
// where a version taking a manager exists, they forward to it, so the accessors are written once.
// The lambdas capture raw pointers to the component, so that component must stay alive for as long
// as its tween can still run. The first argument to the manager is the target that the tween is
// filed under: the Transform for position and scale, the component itself for alpha and colour.
Tween tween_anchored_position(TweenManager& m, RectTransform& rect, Vec2 to, float duration) {
  RectTransform* r = &rect;
  return m.to(
      &rect.transform(), [r] { return r->anchored_position(); },
      [r](const Vec2& v) { r->set_anchored_position(v); }, to, duration);
}

Tween tween_anchored_position(RectTransform& rect, Vec2 to, float duration) {
  return tween_anchored_position(TweenManager::global(), rect, to, duration);
}

// Animates x alone. The setter reads y afresh on every step rather than capturing it at the start,
// so a y tween or a direct change of y can run at the same time without being overwritten.
Tween tween_anchored_x(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  return TweenManager::global().to(
      &rect.transform(), [r] { return r->anchored_position().x; },
      [r](const float& v) { r->set_anchored_position(Vec2(v, r->anchored_position().y)); }, to, duration);
}

// The mirror of tween_anchored_x: x is read back on each step and written unchanged.
Tween tween_anchored_y(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  return TweenManager::global().to(
      &rect.transform(), [r] { return r->anchored_position().y; },
      [r](const float& v) { r->set_anchored_position(Vec2(r->anchored_position().x, v)); }, to, duration);
}

Tween tween_group_alpha(TweenManager& m, CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  return m.to(
      g, [g] { return g->alpha(); }, [g](const float& v) { g->set_alpha(v); }, to, duration);
}

Tween tween_group_alpha(CanvasGroup& group, float to, float duration) {
  return tween_group_alpha(TweenManager::global(), group, to, duration);
}

// The colour is interpolated as a Vec4, with r, g, b, a mapped to x, y, z, w. The end value is
// converted before the call returns, so the caller's Color may be a temporary. Alpha is written on
// every step too, so a tween_alpha running on the same graphic would compete with this one.
Tween tween_color(TweenManager& m, Graphic& graphic, const Color& to, float duration) {
  Graphic* g = &graphic;
  return m.to(
      g,
      [g] {
        const Color& c = g->color();
        return Vec4(c.r, c.g, c.b, c.a);
      },
      [g](const Vec4& v) {
        g->set_color(Color{v.x, v.y, v.z, v.w});
      },
      Vec4(to.r, to.g, to.b, to.a), duration);
}

Tween tween_color(Graphic& graphic, const Color& to, float duration) {
  return tween_color(TweenManager::global(), graphic, to, duration);
}

Tween tween_alpha(Graphic& graphic, float to, float duration) {
  Graphic* g = &graphic;
  return TweenManager::global().to(
      g, [g] { return g->alpha(); }, [g](const float& v) { g->set_alpha(v); }, to, duration);
}

// Captures the Transform directly, since the scale lives there and not on the RectTransform. All
// three axes are driven, so a flat UI element still needs a sensible z in the end value.
Tween tween_scale(TweenManager& m, RectTransform& rect, Vec3 to, float duration) {
  Transform* t = &rect.transform();
  return m.to(
      t, [t] { return t->local_scale(); }, [t](const Vec3& v) { t->set_local_scale(v); }, to, duration);
}

Tween tween_scale(RectTransform& rect, Vec3 to, float duration) {
  return tween_scale(TweenManager::global(), rect, to, duration);
}

}  // namespace engine
