// Shrinks a window laid out for a tall portrait screen until it fits a shorter one (a landscape
// phone, a desktop window): the element stretches over its parent, and when the parent is
// smaller than `size` in either direction the element takes a bigger rect (parent / k) and
// scales itself by k, so its children keep their layout and anchors and land inside the parent.
// Never grows anything (k <= 1). The anchored position stays the element's own (a window slides
// its root in and out by it).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

// Template fields: "size": [w, h], the units the children need (margins included).
class ScreenFit : public Component {
 public:
  const char* type_name() const override { return "ScreenFit"; }
  void load(const Fields& fields) override;

  Vec2 size{750.f, 1334.f};

  // The scale that fits `size` into a parent of `parent_size`.
  float factor(Vec2 parent_size) const;
  // Stretches `rt` (this object's rect) over `parent` / k and scales it by k (the layout pass
  // calls it before placing the element).
  void apply(RectTransform& rt, const UiRect& parent);
  float applied() const { return applied_; }

 private:
  float applied_ = 1.f;
};

}  // namespace engine
