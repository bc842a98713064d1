// Base of drawn UI elements (images, texts): colour and whether the element catches the
// pointer in ray casts.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct UiDrawContext;

class Graphic : public Component {
 public:
  ~Graphic() override;
  // Fields: "color" (colour text or [r, g, b, a]), "raycast_target" (alias "raycastTarget").
  void load(const Fields& fields) override;

  const Color& color() const { return color_; }
  void set_color(const Color& c) { color_ = c; }
  // HTML colour text ("#FFD700", "#00000000", "red"); logs an error and keeps the colour
  // when it does not parse. Returns whether it parsed.
  bool set_color_text(std::string_view html);
  float alpha() const { return color_.a; }
  void set_alpha(float a) { color_.a = a; }

  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool v) { raycast_target_ = v; }

  // Appends the element's quads. `ctx` carries the element's transform into screen or world
  // space, the inherited alpha and the clip.
  virtual void draw(const UiDrawContext& ctx) = 0;

 protected:
  void on_destroy() override;

 private:
  Color color_;
  bool raycast_target_ = true;
};

}  // namespace engine
