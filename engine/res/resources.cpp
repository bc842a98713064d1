// Content loading by resource path, with caches for templates and materials.
#include "engine/res/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "engine/res/json_values.h"

namespace engine {
namespace {

std::string default_root() {
  // Test runs and tools point at the repository's content through the environment.
  const char* env = std::getenv("CURIO_CONTENT_DIR");
  return env && *env ? std::string(env) : std::string("content");
}

struct State {
  std::string root = default_root();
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
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    miss("'" + p + "' not found");
    return std::nullopt;
  }
  std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    miss("'" + p + "' could not be read");
    return std::nullopt;
  }
  return data;
}

std::string with_ext(std::string_view path, const char* ext) {
  std::string f(path);
  f += ext;
  return f;
}

std::string last_segment(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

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
  auto text = read_file(with_ext(path, ".json"));
  if (!text) return nullptr;
  std::string error;
  auto t = Template::parse(path, *text, &error);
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
