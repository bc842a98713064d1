// Registration of the UI component types with the scene's registry.
#include "engine/ui/ui_components.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_fit.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_collider.h"

namespace engine {

// Binds each UI component class to the name that templates use for it, with one add call per type.
// The string is what template data has to contain, so changing one breaks the templates that use
// it, while the C++ class can be renamed on its own. A new component type needs its line here, and
// the function has to run before a template naming these types is loaded.
void register_ui_components() {
  ComponentRegistry::add<RectTransform>("RectTransform");
  ComponentRegistry::add<Canvas>("Canvas");
  ComponentRegistry::add<CanvasGroup>("CanvasGroup");
  ComponentRegistry::add<Image>("Image");
  ComponentRegistry::add<Text>("Text");
  ComponentRegistry::add<Button>("Button");
  ComponentRegistry::add<Slider>("Slider");
  ComponentRegistry::add<Scrollbar>("Scrollbar");
  ComponentRegistry::add<ScrollView>("ScrollView");
  ComponentRegistry::add<RectMask>("RectMask");
  ComponentRegistry::add<PointerArea>("PointerArea");
  ComponentRegistry::add<UiCollider>("UiCollider");
  ComponentRegistry::add<LayoutGroup>("LayoutGroup");
  ComponentRegistry::add<ScreenFit>("ScreenFit");
}

}  // namespace engine
