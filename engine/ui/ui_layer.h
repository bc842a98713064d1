// The four UI layers, drawn in this order (System on top); windows live in one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class UiLayer : std::uint8_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };

std::optional<UiLayer> ui_layer_from_name(std::string_view name);
std::string_view ui_layer_name(UiLayer layer);

}  // namespace engine
