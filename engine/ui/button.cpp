// Button: click listeners, interactable state and press tint.
#include "engine/ui/button.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/html_color.h"

namespace engine {
namespace {

// Tracks whether a button is held and turns click events into listener calls, telling one observer
// shared by all buttons first. Whether the button is interactable is worked out afresh for each
// press, click and tint, so no stale answer is kept between events.
std::function<void(Button&)>& click_observer() {
  static std::function<void(Button&)> observer;
  return observer;
}

}  // namespace

void Button::set_click_observer(std::function<void(Button&)> observer) {
  click_observer() = std::move(observer);
}

void Button::load(const Fields& f) {
  f.read("interactable", interactable_);
  read_colour_field(f, "pressed_color", pressed_color_);
  read_colour_field(f, "disabled_color", disabled_color_);
}

bool Button::is_interactable() const {
  return interactable_ && is_active_and_enabled() && group_state(game_object()).interactable;
}

Color Button::tint() const {
  // Tested before pressed_, so a button disabled while held shows the disabled colour even though
  // pressed_ stays set until Up.
  if (!is_interactable()) return disabled_color_;
  if (pressed_) return pressed_color_;
  return Color{};
}

void Button::on_pointer(const PointerEvent& e) {
  switch (e.type) {
    case PointerEventType::Down:
      pressed_ = is_interactable();
      break;
    case PointerEventType::Up:
      pressed_ = false;
      break;
    case PointerEventType::Click:
      // Asked again because the state may have changed since Down. Calling click() directly skips
      // both this check and the observer.
      if (is_interactable()) {
        if (const auto& observer = click_observer(); observer) observer(*this);
        click();
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
