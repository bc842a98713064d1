// LocalAssetMgr: resource paths of every asset kind and the error line of each failed load.
#include "game/frame/local_asset_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/ui/sprites.h"

namespace curio {
namespace {

// Reserves the combined length first, so the two appends don't have to grow the string again.
std::string join(std::string_view a, std::string_view b) {
  std::string s;
  s.reserve(a.size() + b.size());
  s.append(a);
  s.append(b);
  return s;
}

std::string join(std::string_view a, std::string_view b, std::string_view c) {
  std::string s = join(a, b);
  s.append(c);
  return s;
}

}  // namespace

void LocalAssetMgr::Init() {
  EditorFilePath = engine::Resources::root() + "/Editor";
  // Replaces every slash, those inside the root included: a root of "a/b" ends up as "a\b\Editor".
  std::replace(EditorFilePath.begin(), EditorFilePath.end(), '/', '\\');
}

void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const std::string*)>& callback) {
  const std::string path = join(basic_refdata, name);
  const std::optional<std::string> text = engine::Resources::load_text(path);
  if (!text) engine::Log::error("Failed Load_RefData from " + path);
  // The pointer refers to the local text, so it is valid only during the call; a callback that
  // needs the text later must copy it. After a failed load it still runs, with nullptr, so callers
  // must check for that.
  if (callback) callback(text ? &*text : nullptr);
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(std::string_view name) {
  // The name goes in without its prefix: "Main" loads "ui/Win_Main".
  const std::string path = join(basic_ui, "Win_", name);
  auto t = engine::Resources::load_template(path);
  if (!t) engine::Log::error("Failed UIPrb_Local from " + path);
  return t;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UITemplate(std::string_view name) {
  // The shared template folder sits between the UI folder and the name, so changing basic_template
  // moves these templates and those of Load_Template alike.
  const std::string path = join(basic_ui, basic_template, name);
  auto t = engine::Resources::load_template(path);
  if (!t) engine::Log::error("Failed Load_UITemplate from " + path);
  return t;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Template(std::string_view name) {
  const std::string path = join(basic_template, name);
  auto t = engine::Resources::load_template(path);
  if (!t) engine::Log::error("Failed Load_Template from " + path);
  return t;
}

const engine::Sprite* LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
  const engine::Sprite* s = engine::Sprites::get(pack, name);
  if (s == nullptr) {
    // This path serves the log line only; the lookup above goes by pack and name, and a hit
    // formats nothing.
    const std::string path = fmt::format("Atlas/{0}/{1}", pack, name);
    engine::Log::error("Load_UISprite: sprite = " + path + ", failed!");
  }
  return s;
}

std::shared_ptr<const engine::Material> LocalAssetMgr::Load_Material(std::string_view name) {
  const std::string path = join("Materials/", name);
  auto m = engine::Resources::load_material(path);
  if (!m) engine::Log::error("Failed Load_Material from " + path);
  return m;
}

std::shared_ptr<const SoundClip> LocalAssetMgr::Load_Music(std::string_view name) {
  const std::string path = join(basic_music, name);
  // The order is the priority: for "click", "Sound/click.ogg" is tried first, and a .wav or .mp3
  // of the same name is read only if that fails.
  for (const char* ext : {".ogg", ".wav", ".mp3"}) {
    const std::string file = path + ext;
    if (auto bytes = engine::Resources::load_bytes(file)) {
      auto clip = std::make_shared<SoundClip>();
      clip->path = file;
      // Moves the buffer out of the optional, so the file's bytes are not copied. They are stored
      // as loaded, and the path above keeps the extension that matched.
      clip->bytes = std::move(*bytes);
      return clip;
    }
  }
  // Reached once all three extensions have failed, so a missing sound logs one line, with the path
  // lacking an extension.
  engine::Log::error("Failed Load_Music from " + path);
  return nullptr;
}

}  // namespace curio
