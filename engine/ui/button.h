// A clickable element: a click is a press and a release both inside it, with the button
// (and every canvas group above it) interactable at the release. The target image is tinted
// while pressed and when not interactable.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_listeners.h"

namespace engine {

class Image;

// Template fields: "interactable", "pressed_color", "disabled_color" (tints multiplied into
// the image's colour while drawing).
class Button : public Component {
 public:
  const char* type_name() const override { return "Button"; }
  void load(const Fields& fields) override;

  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  // Interactable itself and through every canvas group above it, and active and enabled.
  bool is_interactable() const;

  ListenerId add_listener(std::function<void()> fn) { return on_click_.add(std::move(fn)); }
  bool remove_listener(ListenerId id) { return on_click_.remove(id); }
  void remove_all_listeners() { on_click_.clear(); }
  std::size_t listener_count() const { return on_click_.size(); }
  // Runs the listeners now (the event system calls it on a click).
  void click() { on_click_.invoke(); }

  bool pressed() const { return pressed_; }
  // The tint the drawing multiplies into the button's own image.
  Color tint() const;

  // Event system side.
  void on_pointer(const PointerEvent& e);

  // Told of every click by the player, before the button's own listeners (the tap sound).
  static void set_click_observer(std::function<void(Button&)> observer);

 private:
  UiListeners<> on_click_;
  bool interactable_ = true;
  bool pressed_ = false;
  Color pressed_color_{0.78f, 0.78f, 0.78f, 1.f};
  Color disabled_color_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
