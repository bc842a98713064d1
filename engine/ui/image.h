// A UI picture: a sprite (stretched, 9-sliced or partly filled) or, without a sprite, a solid
// rectangle with optional rounded corners.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/sprites.h"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
// Horizontal fills from the left (origin 0) or right (1); Vertical from the bottom (0) or top
// (1); Radial360 sweeps around the centre starting at the top (origin 0), right (1),
// bottom (2) or left (3), clockwise unless fill_clockwise is false.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// Template fields: "sprite": "Atlas/Name" or {"atlas": "Common", "name": "panel"},
// "image_type": "simple" | "sliced" | "filled", "fill_method": "horizontal" | "vertical" | "radial",
// "fill_amount", "fill_origin", "fill_clockwise", "corner_radius", "preserve_aspect",
// plus the Graphic fields. An unknown sprite logs an error and draws as a plain rectangle.
class Image : public Graphic {
 public:
  const char* type_name() const override { return "Image"; }
  void load(const Fields& fields) override;

  const Sprite* sprite() const { return sprite_; }
  void set_sprite(const Sprite* s) { sprite_ = s; }
  // Looks the sprite up; false (sprite cleared, nothing logged) when it is unknown.
  bool set_sprite(std::string_view atlas, std::string_view name);
  // Sizes the element's rect to the sprite's pixel size (1 pixel = 1 unit).
  void set_native_size();

  ImageType type() const { return type_; }
  void set_type(ImageType t) { type_ = t; }
  FillMethod fill_method() const { return fill_method_; }
  void set_fill_method(FillMethod m) { fill_method_ = m; }
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float v);  // clamped to 0..1
  int fill_origin() const { return fill_origin_; }
  void set_fill_origin(int o) { fill_origin_ = o; }
  bool fill_clockwise() const { return fill_clockwise_; }
  void set_fill_clockwise(bool v) { fill_clockwise_ = v; }
  // Corner radius in units for sprite-less images (a 9-slice of the rounded mask).
  float corner_radius() const { return corner_radius_; }
  void set_corner_radius(float r) { corner_radius_ = r < 0.f ? 0.f : r; }
  bool preserve_aspect() const { return preserve_aspect_; }
  void set_preserve_aspect(bool v) { preserve_aspect_ = v; }

  void draw(const UiDrawContext& ctx) override;

 private:
  const Sprite* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  FillMethod fill_method_ = FillMethod::Horizontal;
  float fill_amount_ = 1.f;
  int fill_origin_ = 0;
  bool fill_clockwise_ = true;
  float corner_radius_ = 0.f;
  bool preserve_aspect_ = false;
};

}  // namespace engine
