// Template loading of the render data components.
#include "engine/scene/render_components.h"

#include <fmt/format.h>

#include "engine/res/resources.h"
#include "engine/scene/fields.h"

namespace engine {

// Copies template fields into the mesh, sprite, text and light components, turning names into enum
// values on the way. Each load runs Component::load first, then reads its own fields; an unknown
// name or missing material is reported through Fields and leaves the member as it was. The mesh
// component also counts shape loads and changes, so a renderer can tell when a cached mesh is
// stale.
bool parse_primitive(std::string_view text, Primitive& out) {
  static constexpr std::pair<std::string_view, Primitive> kNames[] = {
      {"box", Primitive::Box},        {"cylinder", Primitive::Cylinder}, {"cone", Primitive::Cone},
      {"sphere", Primitive::Sphere},  {"capsule", Primitive::Capsule},   {"plane", Primitive::Plane},
      {"extrude", Primitive::Extrude}};
  for (const auto& [name, p] : kNames) {
    if (name == text) {
      out = p;
      return true;
    }
  }
  return false;
}

const char* to_string(Primitive p) {
  switch (p) {
    case Primitive::Box:
      return "box";
    case Primitive::Cylinder:
      return "cylinder";
    case Primitive::Cone:
      return "cone";
    case Primitive::Sphere:
      return "sphere";
    case Primitive::Capsule:
      return "capsule";
    case Primitive::Plane:
      return "plane";
    case Primitive::Extrude:
      return "extrude";
  }
  return "box";
}

bool parse_text_align(std::string_view text, TextAlign& out) {
  if (text == "left")
    out = TextAlign::Left;
  else if (text == "centre" || text == "center")
    out = TextAlign::Centre;
  else if (text == "right")
    out = TextAlign::Right;
  else
    return false;
  return true;
}

Surface MeshRenderer::surface() const {
  if (material_) return {material_->colour, material_->unlit, material_->transparent};
  // Without a material, an alpha of 0.5 gives transparent and exactly 1 gives opaque; a material
  // brings its own flag, whatever its alpha.
  return {colour, false, colour.a < 1.f};
}

void MeshRenderer::set_shape(Primitive p, std::vector<Vec2> outline, float extrude_depth) {
  primitive = p;
  points = std::move(outline);
  depth = extrude_depth;
  // Counts up without comparing old and new, so setting the same shape again also changes the
  // version.
  ++shape_version_;
}

void MeshRenderer::load(const Fields& f) {
  Component::load(f);
  std::string text;
  if (f.read("primitive", text)) {
    if (!parse_primitive(text, primitive))
      f.malformed("primitive", "box, cylinder, cone, sphere, capsule, plane or extrude");
  }
  f.read("points", points);
  f.read("depth", depth);
  f.read_colour("colour", colour);
  f.read("visible", visible);
  std::string material_name;
  if (f.read("material", material_name)) {
    auto m = Resources::load_material("Materials/" + material_name);
    if (m) {
      material_ = std::move(m);
    } else {
      f.error(fmt::format("material 'Materials/{}' not found", material_name));
    }
  }
  // Checked once both primitive and points have been read, since the rule spans the two; it only
  // reports, and the short outline stays in place.
  if (primitive == Primitive::Extrude && points.size() < 3) {
    f.error("an extruded shape needs at least 3 points");
  }
  // The fields above are written directly, not through set_shape, so the version has to move here
  // too.
  ++shape_version_;
}

void SpriteRenderer::load(const Fields& f) {
  Component::load(f);
  f.read("atlas", atlas);
  f.read("sprite", sprite);
  f.read_colour("colour", colour);
  f.read("size", size);
  f.read("order", order);
  f.read("visible", visible);
}

void TextLabel::load(const Fields& f) {
  Component::load(f);
  f.read("text", text);
  f.read("text_id", text_id);
  f.read("font_size", font_size);
  f.read_colour("colour", colour);
  std::string a;
  // The parse runs only if the field was read, so a label without one gets no report.
  if (f.read("align", a) && !parse_text_align(a, align)) f.malformed("align", "left, centre or right");
  f.read("bold", bold);
  f.read("visible", visible);
}

void Light::load(const Fields& f) {
  Component::load(f);
  f.read_colour("colour", colour);
  f.read("intensity", intensity);
  f.read_colour("ambient", ambient);
}

}  // namespace engine
