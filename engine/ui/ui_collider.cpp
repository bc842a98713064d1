// Tagged UI hit areas.
#include "engine/ui/ui_collider.h"

#include "engine/scene/fields.h"

namespace engine {

void UiCollider::load(const Fields& f) { f.read("padding", padding_); }

}  // namespace engine
