// UI moves on engine/tween: anchored position, group alpha, graphic colour and rect scale.
// Tweens run on TweenManager::global() with linear easing unless set otherwise on the returned
// handle. Targets: position and scale tweens use the object's Transform (so killing the
// transform's tweens stops them), colour tweens the graphic, alpha tweens the group.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class TweenManager;

Tween tween_anchored_position(RectTransform& rect, Vec2 to, float duration);
Tween tween_anchored_x(RectTransform& rect, float to, float duration);
Tween tween_anchored_y(RectTransform& rect, float to, float duration);
Tween tween_group_alpha(CanvasGroup& group, float to, float duration);
Tween tween_color(Graphic& graphic, const Color& to, float duration);
Tween tween_alpha(Graphic& graphic, float to, float duration);
Tween tween_scale(RectTransform& rect, Vec3 to, float duration);

// The same on another manager (tests).
Tween tween_anchored_position(TweenManager& m, RectTransform& rect, Vec2 to, float duration);
Tween tween_group_alpha(TweenManager& m, CanvasGroup& group, float to, float duration);
Tween tween_color(TweenManager& m, Graphic& graphic, const Color& to, float duration);
Tween tween_scale(TweenManager& m, RectTransform& rect, Vec3 to, float duration);

}  // namespace engine
