// Template instantiation: nodes to objects, component entries to registered components.
#include "engine/scene/instantiate.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {

// Turns a template's JSON nodes into scene objects in two passes. The first walks the nodes depth
// first, creating each object, setting its fields, loading its components and hanging it under its
// parent. The second awakens the objects in creation order, so a component wakes with the rest of
// the new tree in place and loaded. Bad data is logged with the node's path and passed over. The
// list of created objects is never cleared, so one builder serves one build, and the free
// functions below make a fresh one per call.
class TemplateBuilder {
 public:
  TemplateBuilder(Scene& scene, const Template& t) : scene_(scene), t_(t) {}

  // The names in left_out are compared with the root's direct children only. The result is never
  // null, as even a malformed root node yields an object.
  GameObject* build(Transform* parent, const std::vector<std::string>* left_out = nullptr) {
    left_out_ = left_out;
    GameObject& root = node(t_.root(), parent, "");
    for (GameObject* o : built_) o->awaken_components();
    return &root;
  }

  // Builds the first child of that name and ignores later ones with the same name. Passing the
  // root's name as the path makes log messages read "Root/child", as in a whole build.
  GameObject* build_part(std::string_view child, Transform& root) {
    const TemplateValue children = t_.root().find("children");
    for (std::size_t i = 0; i < children.size(); ++i) {
      const TemplateValue c = children.at(i);
      if (c.find("name").get_string() != child) continue;
      GameObject& o = node(c, &root, root.game_object().name());
      o.transform().set_sibling_index(static_cast<int>(i));
      for (GameObject* b : built_) b->awaken_components();
      return &o;
    }
    Log::error(fmt::format("Template '{}': no part '{}' to build", t_.path, child));
    return nullptr;
  }

 private:
  void node_error(const std::string& path, std::string_view text) const {
    Log::error(fmt::format("Template '{}': {} on '{}'", t_.path, text, path));
  }

  // Without a text name, a node with no parent takes the template's name and a node under a parent
  // is called "GameObject".
  GameObject& node(TemplateValue j, Transform* parent, const std::string& parent_path) {
    std::string name = t_.name;
    const TemplateValue name_value = j.find("name");
    if (name_value.is_string())
      name.assign(name_value.get_string());
    else if (parent)
      name = "GameObject";
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    if (name_value && !name_value.is_string())
      node_error(path, "field 'name' is malformed (a text expected)");

    GameObject& o = scene_.create(std::move(name));
    // Added before the children are visited, so parents come ahead of their children when build
    // awakens the list.
    built_.push_back(&o);
    if (!j.is_object()) {
      node_error(path, "a node must be a JSON object");
      attach(o, parent);
      return o;
    }
    // Held back until the loop ends, so the order of keys in the JSON does not matter: components
    // load after the tag, layer and transform are set.
    TemplateValue components, children;
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string_view key = j.key_at(i);
      const TemplateValue value = j.at(i);
      if (key == "name" || key == "kind") continue;
      if (key == "components") {
        components = value;
      } else if (key == "children") {
        children = value;
      } else if (key == "active") {
        if (value.is_boolean())
          o.set_active(value.get_bool());
        else
          node_error(path, "field 'active' is malformed (true or false expected)");
      } else if (key == "tag") {
        if (value.is_string())
          o.set_tag(std::string(value.get_string()));
        else
          node_error(path, "field 'tag' is malformed (a text expected)");
      } else if (key == "layer") {
        // Stays -1 for a value that is neither text nor an integer, which then fails the range
        // check below like an unknown name does.
        std::int64_t layer = -1;
        if (value.is_string())
          layer = Layers::index(value.get_string());
        else if (value.is_number_integer())
          layer = value.is_number_unsigned()
                      ? static_cast<std::int64_t>(std::min<std::uint64_t>(value.get_uint64(), 1u << 20))
                      : value.get_int64();
        // Large unsigned numbers were capped before the signed conversion: 5000000000 becomes
        // 1048576 and is refused here.
        if (layer >= 0 && layer < Layers::kCount)
          o.set_layer(static_cast<int>(layer));
        else
          node_error(path, "field 'layer' is malformed (a layer name or 0..31 expected)");
      } else if (key == "position" || key == "euler" || key == "scale") {
        auto v = json_values::vec3(value);
        if (!v) {
          node_error(path, fmt::format("field '{}' is malformed ([x, y, z] expected)", key));
        } else if (key == "position") {
          o.transform().set_local_position(*v);
        } else if (key == "euler") {
          o.transform().set_local_euler_angles(*v);
        } else {
          o.transform().set_local_scale(*v);
        }
      } else {
        Log::warning(fmt::format("Template '{}': unknown field '{}' on '{}'", t_.path, key, path));
      }
    }
    if (components) {
      if (!components.is_array()) {
        node_error(path, "field 'components' is malformed (a list expected)");
      } else {
        for (std::size_t i = 0; i < components.size(); ++i) component(o, components.at(i), path);
      }
    }
    // Comes after the components, so a component's load runs before its object has been given its
    // parent.
    attach(o, parent);
    if (children) {
      if (!children.is_array()) {
        node_error(path, "field 'children' is malformed (a list expected)");
      } else {
        // The first object built is the template's root, so a deeper node that shares a left-out
        // name is still built.
        const bool top = &o == built_.front();
        for (std::size_t i = 0; i < children.size(); ++i) {
          const TemplateValue c = children.at(i);
          if (top && left_out_ && is_left_out(c.find("name").get_string())) continue;
          node(c, &o.transform(), path);
        }
      }
    }
    return o;
  }

  // Keeps the local values already read from the template: position [1, 0, 0] under an unrotated,
  // unscaled parent at x = 5 ends at world x = 6.
  static void attach(GameObject& o, Transform* parent) {
    if (parent) o.transform().set_parent(parent, Transform::Keep::Local);
  }

  void component(GameObject& o, TemplateValue c, const std::string& path) {
    const TemplateValue type_value = c.find("type");
    if (!c.is_object() || !type_value.is_string()) {
      node_error(path, "a component entry needs a \"type\" text");
      return;
    }
    const std::string_view type = type_value.get_string();
    auto comp = ComponentRegistry::create(type);
    if (!comp) {
      node_error(path, fmt::format("unknown component type '{}'", type));
      return;
    }
    // Ownership moves to the object here, so the reference is what remains for loading. Awakening
    // is left to build or build_part.
    Component& ref = o.attach(std::move(comp), false);
    Fields fields(c, t_.path, path, type);
    ref.load(fields);
    // Must follow load, which is where the component asks for its fields.
    fields.report_unread();
  }

  // Needs left_out_ to be set; node tests it before calling.
  bool is_left_out(std::string_view name) const {
    for (const std::string& n : *left_out_)
      if (n == name) return true;
    return false;
  }

  // The scene, the template and the left-out list are borrowed and must outlive the build.
  Scene& scene_;
  const Template& t_;
  std::vector<GameObject*> built_;
  const std::vector<std::string>* left_out_ = nullptr;
};

GameObject* instantiate(Scene& scene, const Template& t, Transform* parent) {
  return TemplateBuilder(scene, t).build(parent);
}

GameObject* instantiate_without(Scene& scene, const Template& t, const std::vector<std::string>& left_out) {
  return TemplateBuilder(scene, t).build(nullptr, &left_out);
}

GameObject* instantiate_part(Scene& scene, const Template& t, std::string_view child, Transform& root) {
  return TemplateBuilder(scene, t).build_part(child, root);
}

// Works on the current scene and returns nullptr, after logging, when there is none.
GameObject* instantiate(const Template& t, Transform* parent) {
  Scene* s = Scene::current();
  if (!s) {
    Log::error(fmt::format("Template '{}': no current scene to instantiate into", t.path));
    return nullptr;
  }
  return instantiate(*s, t, parent);
}

// The root is placed after the tree has been awakened, so components see the template's own
// placement in awake. Scale is left as the template set it.
GameObject* instantiate(const Template& t, const Vec3& world_position, const Quat& world_rotation,
                        Transform* parent) {
  GameObject* o = instantiate(t, parent);
  if (o) {
    o->transform().set_position(world_position);
    o->transform().set_rotation(world_rotation);
  }
  return o;
}

}  // namespace engine
