// Loads content by resource path ("refdata/item", "ui/Win_MainWindow") from the content root.
// Plain file IO: the web build packs the same folder into its virtual file system.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/material.h"
#include "engine/res/template.h"

namespace engine {

// Every miss (absent file, unreadable, malformed, a resource of another kind, an unsafe path
// such as "../x" or "/etc/x") returns nothing and logs nothing: callers log in their own words.
// last_error() says why the last miss happened.
class Resources {
 public:
  // Content root folder: $CURIO_CONTENT_DIR when set, else "content" (relative to the
  // working directory).
  // Changing it drops the caches.
  static void set_root(std::string dir);
  static const std::string& root();
  // Where packed templates ("<path>.tpk", see packed_template.h) are looked for: empty (the
  // default) is the content root itself. A packed copy is read in place of the JSON it was made
  // from; one in the content root also when that has no JSON (the browser's package).
  // Changing it drops the caches.
  static void set_packed_root(std::string dir);
  static const std::string& packed_root();

  // path + ".txt".
  static std::optional<std::string> load_text(std::string_view path);
  // path + ".json" (or its packed copy), parsed once and cached (misses are not cached).
  static std::shared_ptr<const Template> load_template(std::string_view path);
  // path + ".json" of kind "material", cached; the material's name is the last path segment.
  static std::shared_ptr<const Material> load_material(std::string_view path);
  // Any JSON resource (path + ".json"), uncached, for loaders of other formats.
  static std::optional<nlohmann::json> load_json(std::string_view path);
  // Raw bytes of a file given with its extension ("Atlas/UI/anniu.png").
  static std::optional<std::vector<std::uint8_t>> load_bytes(std::string_view file);
  static bool exists(std::string_view file);

  static void clear_cache();
  static const std::string& last_error();
};

}  // namespace engine
