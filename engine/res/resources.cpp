// Content loading by resource path, with caches for templates and materials.
#include "engine/res/resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/res/json_values.h"
#include "engine/res/packed_template.h"

namespace engine {
namespace {

std::string default_root() {
  // Test runs and tools point at the repository's content through the environment.
  const char* env = std::getenv("CURIO_CONTENT_DIR");
  return env && *env ? std::string(env) : std::string("content");
}

struct State {
  std::string root = default_root();
  std::string packed_root;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
  std::map<std::string, std::shared_ptr<const Material>, std::less<>> materials;
  std::string last_error;
};

State& state() {
  static State s;
  return s;
}

void miss(std::string text) { state().last_error = std::move(text); }

// Resource names are relative paths inside the content root: no absolute paths, no "..",
// no empty segments, no backslashes.
bool safe(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string full_path(std::string_view file) {
  std::string p = state().root;
  if (!p.empty() && p.back() != '/') p += '/';
  p += file;
  return p;
}

// In one read of its size: a character at a time costs more than parsing the world.
std::optional<std::string> read_whole(const std::string& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  char buf[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    data.append(buf, n);
    if (n < sizeof buf) break;
  }
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return std::nullopt;
  return data;
}

std::optional<std::string> read_file(std::string_view file) {
  if (!safe(file)) {
    miss("unsafe resource path '" + std::string(file) + "'");
    return std::nullopt;
  }
  const std::string p = full_path(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) {
    miss("'" + p + "' not found");
    return std::nullopt;
  }
  std::optional<std::string> data = read_whole(p);
  if (!data) miss("'" + p + "' could not be read");
  return data;
}

std::string with_ext(std::string_view path, std::string_view ext) {
  std::string f(path);
  f += ext;
  return f;
}

std::string last_segment(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The packed copy of a template, when there is one that may stand for the JSON (text: the JSON's
// bytes, or nothing when it is absent). A damaged one is reported, then left for the JSON. Only
// a copy inside the content root stands alone (the browser's package has no JSON); one in a
// packed root of its own stands only for the JSON it was made from, so another content folder
// never gets templates it does not have.
std::shared_ptr<const TemplateTree> packed_template_for(std::string_view path,
                                                        const std::optional<std::string>& text) {
  const bool separate = !state().packed_root.empty();
  if (separate && !text) return nullptr;
  std::string file = separate ? state().packed_root : state().root;
  if (!file.empty() && file.back() != '/') file += '/';
  file += with_ext(path, packed_template::kExtension);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::optional<std::string> read = read_whole(file);
  if (!read) return nullptr;
  const auto source = packed_template::source_of(*read);
  if (text && source && !packed_template::made_from(*source, *text)) {
    Log::info("Resources: '" + file + "' is older than its JSON; reading the JSON (a build packs it again)");
    return nullptr;
  }
  std::string error;
  auto tree = packed_template::decode(std::move(*read), &error);
  if (!tree) {
    Log::warning("Resources: '" + file + "': " + error + (text ? "; reading the JSON" : ""));
    if (!text) miss("'" + file + "': " + error);
    return nullptr;
  }
  return tree;
}

}  // namespace

void Resources::set_packed_root(std::string dir) {
  state().packed_root = std::move(dir);
  clear_cache();
}

const std::string& Resources::packed_root() { return state().packed_root; }

void Resources::set_root(std::string dir) {
  state().root = std::move(dir);
  clear_cache();
}

const std::string& Resources::root() { return state().root; }

std::optional<std::string> Resources::load_text(std::string_view path) {
  return read_file(with_ext(path, ".txt"));
}

std::shared_ptr<const Template> Resources::load_template(std::string_view path) {
  auto& cache = state().templates;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!safe(path)) {
    miss("unsafe resource path '" + std::string(path) + "'");
    return nullptr;
  }
  auto text = read_file(with_ext(path, ".json"));
  std::string error;
  std::shared_ptr<const Template> t;
  if (auto packed = packed_template_for(path, text)) {
    t = Template::from_tree(path, std::move(packed), &error);
  } else if (text) {
    t = Template::parse(path, *text, &error);
  } else {
    return nullptr;  // read_file said why
  }
  if (!t) {
    miss("'" + with_ext(path, ".json") + "': " + error);
    return nullptr;
  }
  cache.emplace(std::string(path), t);
  return t;
}

std::shared_ptr<const Material> Resources::load_material(std::string_view path) {
  auto& cache = state().materials;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto json = load_json(path);
  if (!json) return nullptr;
  std::string error;
  auto m = Material::from_json(last_segment(path), *json, &error);
  if (!m) {
    miss("'" + with_ext(path, ".json") + "': " + error);
    return nullptr;
  }
  auto shared = std::make_shared<const Material>(std::move(*m));
  cache.emplace(std::string(path), shared);
  return shared;
}

std::optional<nlohmann::json> Resources::load_json(std::string_view path) {
  auto text = read_file(with_ext(path, ".json"));
  if (!text) return std::nullopt;
  nlohmann::json j = json_values::parse(*text);
  if (j.is_discarded()) {
    miss("'" + with_ext(path, ".json") + "': not valid JSON");
    return std::nullopt;
  }
  return j;
}

std::optional<std::vector<std::uint8_t>> Resources::load_bytes(std::string_view file) {
  auto text = read_file(file);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool Resources::exists(std::string_view file) {
  if (!safe(file)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(full_path(file), ec);
}

void Resources::clear_cache() {
  state().templates.clear();
  state().materials.clear();
}

const std::string& Resources::last_error() { return state().last_error; }

}  // namespace engine
