// Colour and ray-cast flag shared by images and texts.
#include "engine/ui/graphic.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/html_color.h"

namespace engine {

// Loads and sets the colour and pointer flag that drawn elements share, leaving the old colour in
// place when a text does not parse.
Graphic::~Graphic() = default;

void Graphic::load(const Fields& f) {
  read_colour_field(f, "color", color_);
  // The alias is tried only when the first spelling yields no value.
  if (!f.read("raycast_target", raycast_target_)) f.read("raycastTarget", raycast_target_);
}

bool Graphic::set_color_text(std::string_view html) {
  if (auto c = parse_html_color(html)) {
    color_ = *c;
    return true;
  }
  Log::error(fmt::format("Colour text '{}' does not parse; the colour stays as it was", html));
  return false;
}

// Stops tweens aimed at this element before it goes away.
void Graphic::on_destroy() { TweenManager::global().kill_target(this); }

}  // namespace engine
