// Table texts come from the content folder through the engine's resource loader.
#include "game/data/ref_data_source.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/res/resources.h"

namespace curio {

void LoadRefDataResource(std::string_view name, const std::function<void(const TextResource*)>& callback) {
  const std::string path = "refdata/" + std::string(name);
  std::optional<std::string> text = engine::Resources::load_text(path);
  if (!text) {
    engine::Log::error("Failed Load_RefData from " + path);
    callback(nullptr);
    return;
  }
  const TextResource res{std::string(name), std::move(*text)};
  callback(&res);
}

}  // namespace curio
