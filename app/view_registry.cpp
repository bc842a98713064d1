#include "app/view_registry.h"

#include "app/launch.h"
#include "game/frame/frame_components.h"
#include "engine/scene/game_object.h"

namespace curio {

std::function<bool(const std::string& file)> TakeScreenshot;

void RegisterViewComponents() { RegisterFrameComponents(); }

void InstallViewSteps() { Launch::SetViewSteps({}); }

engine::GameObject* FindWindowObject(const std::string&) { return nullptr; }

std::string OpenWindowNames() { return {}; }

}  // namespace curio
