// Registers the UI component types with the scene's component registry so templates can
// name them ("RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "Button", "Slider",
// "Scrollbar", "ScrollView", "RectMask", "PointerArea", "UiCollider", "LayoutGroup"). Safe to
// call twice.
#pragma once

namespace engine {

void register_ui_components();

}  // namespace engine
