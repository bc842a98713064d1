// Loads every non-code asset by name from the resource folders and logs each failed load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/material.h"
#include "engine/res/template.h"
#include "game/frame/singleton.h"

namespace engine {
struct Sprite;
}

namespace curio {

struct SoundClip {
  std::string path;  // resource path with its extension
  std::vector<std::uint8_t> bytes;
};

// Paths are resource paths under the content root without extension. Every loader
// returns the asset or nothing; on nothing it has logged an error and the caller decides.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";
  // The folder of templates. Template names carry their own sub-folder ("World/World",
  // "Model/ItemModel"; UI pieces "Items/ShowRoomItem" under "ui/"), so it is empty.
  static constexpr std::string_view basic_template = "";

  void Init();
  void Clear() {}

  // Text of "refdata/" + name, or nullptr; the callback runs at once either way.
  void Load_RefData(std::string_view name, const std::function<void(const std::string*)>& callback);
  std::shared_ptr<const engine::Template> Load_UI(std::string_view name);
  std::shared_ptr<const engine::Template> Load_UITemplate(std::string_view name);
  std::shared_ptr<const engine::Template> Load_Template(std::string_view name);
  const engine::Sprite* Load_UISprite(std::string_view pack, std::string_view name);
  std::shared_ptr<const engine::Material> Load_Material(std::string_view name);
  std::shared_ptr<const SoundClip> Load_Music(std::string_view name);

  // The streaming-assets folder + "/Editor" with back slashes; nothing in the museum reads it.
  std::string EditorFilePath;
};

}  // namespace curio
