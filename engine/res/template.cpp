// Parsing of scene templates.
#include "engine/res/template.h"

#include <utility>

#include "engine/res/json_values.h"

namespace engine {
namespace {

// A path without a slash comes back whole; one ending in a slash gives an empty name.
std::string last_segment(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void set_error(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::shared_ptr<const Template> Template::parse(std::string_view path, std::string_view text,
                                                std::string* error) {
  // Malformed text comes back as a discarded value, so the check below is what catches it.
  const nlohmann::json root = json_values::parse(text);
  if (root.is_discarded()) {
    set_error(error, "not valid JSON");
    return nullptr;
  }
  return from_json(path, root, error);
}

// Rejects a non-object root before a tree is built for it. JSON nested too deep passes here, but
// its tree is a lone null, so from_tree refuses it with the same message.
std::shared_ptr<const Template> Template::from_json(std::string_view path, const nlohmann::json& root,
                                                    std::string* error) {
  if (!root.is_object()) {
    set_error(error, "a template must be a JSON object");
    return nullptr;
  }
  return from_tree(path, TemplateTree::from_json(root), error);
}

std::shared_ptr<const Template> Template::from_tree(std::string_view path,
                                                    std::shared_ptr<const TemplateTree> tree,
                                                    std::string* error) {
  // A null tree becomes an absent value, which is no object, so it fails the next check without a
  // case of its own.
  const TemplateValue root = tree ? tree->root() : TemplateValue();
  if (!root.is_object()) {
    set_error(error, "a template must be a JSON object");
    return nullptr;
  }
  // An absent "kind" passes. One written as null is still a member, so it is refused.
  if (const TemplateValue kind = root.find("kind")) {
    if (!kind.is_string() || kind.get_string() != "template") {
      set_error(error, "not a template (kind " + kind.dump() + ")");
      return nullptr;
    }
  }
  auto t = std::make_shared<Template>();
  t->path = std::string(path);
  t->name = last_segment(path);
  t->tree = std::move(tree);
  return t;
}

}  // namespace engine
