// What the renderer draws, as plain data the game and templates configure: meshes, sprites,
// world-space text and the directional light. Sizes are world units; the object's Transform
// places, turns and scales them; its layer decides which cameras draw them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/res/material.h"
#include "engine/scene/component.h"

namespace engine {

// Shapes match engine/render's mesh builders: box, sphere, cylinder and cone fill the unit cube
// centred on the origin (axis y); the capsule is 1 wide and 2 tall; the plane is 1 x 1 in the
// xz plane facing +y; extrude is the outline `points` (xy plane) extruded along z by `depth`,
// front face at z = -depth / 2.
enum class Primitive { Box, Cylinder, Cone, Sphere, Capsule, Plane, Extrude };

// "box", "cylinder", "cone", "sphere", "capsule", "plane", "extrude"; false for anything else.
bool parse_primitive(std::string_view text, Primitive& out);
const char* to_string(Primitive p);

// Colour, unlit and transparent of a surface: the material's when one is set, else
// the renderer's own colour, lit and opaque (transparent when its alpha is below 1).
struct Surface {
  Color colour;
  bool unlit = false;
  bool transparent = false;
};

class MeshRenderer : public Component {
 public:
  Primitive primitive = Primitive::Box;
  std::vector<Vec2> points;  // Extrude only
  float depth = 0.1f;        // Extrude only
  Color colour;
  bool visible = true;

  // Template field "material": "Light" loads "Materials/Light".
  void set_material(std::shared_ptr<const Material> m) { material_ = std::move(m); }
  const std::shared_ptr<const Material>& material() const { return material_; }
  Surface surface() const;
  // Bumped whenever the shape changes through set_shape (renderers cache meshes by it).
  unsigned shape_version() const { return shape_version_; }
  void set_shape(Primitive p, std::vector<Vec2> outline = {}, float extrude_depth = 0.1f);

  const char* type_name() const override { return "MeshRenderer"; }
  void load(const Fields& fields) override;

 private:
  std::shared_ptr<const Material> material_;
  unsigned shape_version_ = 0;
};

// A picture from an atlas on a quad in the object's xy plane, facing -z.
class SpriteRenderer : public Component {
 public:
  std::string atlas;   // "UI/Item"
  std::string sprite;  // "101"
  Color colour;
  Vec2 size{1.f, 1.f};
  int order = 0;  // among sprites drawn by the same camera, higher draws later
  bool visible = true;

  const char* type_name() const override { return "SpriteRenderer"; }
  void load(const Fields& fields) override;
};

enum class TextAlign { Left, Centre, Right };
bool parse_text_align(std::string_view text, TextAlign& out);  // "left", "centre"/"center", "right"

// Text in the object's xy plane facing -z; font_size is the line height in world units.
// With a text_id the renderer draws the text table's text of that id (text while the table
// lacks it), so the label follows the player's language.
class TextLabel : public Component {
 public:
  std::string text;
  std::string text_id;
  float font_size = 0.2f;
  Color colour{0.f, 0.f, 0.f, 1.f};
  TextAlign align = TextAlign::Centre;
  bool bold = false;
  bool visible = true;

  const char* type_name() const override { return "TextLabel"; }
  void load(const Fields& fields) override;
};

// Directional light shining along the object's +z; ambient lights every lit surface.
class Light : public Component {
 public:
  Color colour;
  float intensity = 1.f;
  Color ambient{0.4f, 0.4f, 0.4f, 1.f};

  const char* type_name() const override { return "Light"; }
  void load(const Fields& fields) override;
};

}  // namespace engine
