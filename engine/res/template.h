// A scene template: its node tree (a flat value tree), loaded once and shared by every instance.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/res/template_value.h"

namespace engine {

// Node format (every key optional):
//   { "name": "Root", "active": true, "tag": "Box", "layer": "Repair" | 6,
//     "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z],
//     "components": [ { "type": "MeshRenderer", ...fields... }, ... ],
//     "children": [ ...nodes... ] }
// A file may say "kind": "template"; any other "kind" makes it a different resource.
struct Template {
  std::string path;  // resource path it was loaded from, "ui/Win_MainWindow"
  std::string name;  // last path segment, "Win_MainWindow"
  std::shared_ptr<const TemplateTree> tree;

  TemplateValue root() const { return tree->root(); }

  // Parses text as a template. Returns nullptr (and the reason in *error, when given) for
  // malformed JSON, a root that is not an object, or another kind of resource.
  static std::shared_ptr<const Template> parse(std::string_view path, std::string_view text,
                                               std::string* error = nullptr);
  static std::shared_ptr<const Template> from_json(std::string_view path, const nlohmann::json& root,
                                                   std::string* error = nullptr);
  // The same checks on a tree already read (a packed template).
  static std::shared_ptr<const Template> from_tree(std::string_view path,
                                                   std::shared_ptr<const TemplateTree> tree,
                                                   std::string* error = nullptr);
};

}  // namespace engine
