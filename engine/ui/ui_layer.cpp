// Names of the UI layers as templates write them.
#include "engine/ui/ui_layer.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, 4> kNames{"Normal", "Modal", "Tips", "System"};
}

std::optional<UiLayer> ui_layer_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<UiLayer>(i);
  }
  return std::nullopt;
}

std::string_view ui_layer_name(UiLayer layer) {
  const auto i = static_cast<std::size_t>(layer);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace engine
