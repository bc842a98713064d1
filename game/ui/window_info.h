// Per-window settings read from the window template: layer, animations, mask, group.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace curio {

// The UI layer a window lives in.
enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };
// Used for opening and closing alike.
enum class OpenAnimType { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };

// "Normal" / "Modal" ... or the number; nothing for anything else.
std::optional<WindowType> WindowTypeFromName(std::string_view name);
std::optional<OpenAnimType> OpenAnimTypeFromName(std::string_view name);
std::string_view OpenAnimTypeName(OpenAnimType type);

// Template fields (names as below): "windowType", "openAnimType", "closeAnimType" (names or
// numbers), "animTime", "closeOnEmpty", "mask", "defaultPos", "openPos" ([x, y, z]), "group".
class WindowInfo : public engine::Component {
 public:
  static constexpr const char* kTypeName = "WindowInfo";
  const char* type_name() const override { return kTypeName; }
  void load(const engine::Fields& fields) override;

  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3f;
  bool closeOnEmpty = false;
  bool mask = false;
  engine::Vec3 defaultPos{0.f};
  engine::Vec3 openPos{0.f};
  int group = 0;
};

}  // namespace curio
