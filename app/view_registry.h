// Where the app meets the views: their component types, their start-up steps in Launch, and
// what QA scripts ask of them.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace curio {

// Registers every game component type that templates may name.
void RegisterViewComponents();
// Hands Launch the camera, world scene and window steps of the start-up.
void InstallViewSteps();
// Builds the parts of the world the start-up left for after its first frame.
void FinishDeferredViews();
// The scene object of an open or created window ("MainWindow"), or nullptr.
engine::GameObject* FindWindowObject(const std::string& name);
// Names of the open windows, in opening order, comma-separated.
std::string OpenWindowNames();
// Set by windowed platforms: writes a PNG of the last frame.
extern std::function<bool(const std::string& file)> TakeScreenshot;

}  // namespace curio
