// A tagged hit area for UI ray casts (the object's tag names what was hit): the element's
// rect, optionally grown or shrunk by a padding. Windows cast the pointer against these the
// way the 3D camera casts against colliders.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Template fields: "padding": [left, bottom, right, top] in units (negative shrinks).
class UiCollider : public Component {
 public:
  const char* type_name() const override { return "UiCollider"; }
  void load(const Fields& fields) override;

  Vec4 padding() const { return padding_; }
  void set_padding(Vec4 p) { padding_ = p; }

 private:
  Vec4 padding_{0.f};
};

}  // namespace engine
