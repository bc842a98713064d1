// Small scene fixture for UI tests: a screen of a given size and helpers to build elements.
#pragma once

#include <string>

#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace engine::test {

struct UiScene {
  Scene scene;

  explicit UiScene(int w = 750, int h = 1334, float dpr = 1.f) {
    scene.make_current();
    Input::reset();
    Input::set_screen(w, h, dpr);
    UiEventSystem::instance().reset();
  }

  GameObject& canvas(const std::string& name, UiLayer layer = UiLayer::Normal, int sort = 0) {
    GameObject& o = scene.create(name);
    Canvas& c = o.add_component<Canvas>();
    c.set_layer(layer);
    c.set_sort_order(sort);
    return o;
  }

  // An element centred at `pos` (units from the parent's centre) of `size`, with an image.
  GameObject& box(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size, bool image = true) {
    GameObject& o = scene.create(name, &parent.transform());
    RectTransform& rt = o.add_component<RectTransform>();
    rt.set_size_delta(size);
    rt.set_anchored_position(pos);
    if (image) o.add_component<Image>();
    return o;
  }

  // Pixel of a point in screen units (centre origin, y up).
  static Vec2 px(Vec2 units) { return UiScreen::current().to_pixels(units); }

  // One frame of pointer input through the event system.
  void frame() { UiEventSystem::instance().step(scene, UiScreen::current(), 1.f / 60.f); }
  void press(Vec2 units) {
    Input::begin_frame();
    const Vec2 p = px(units);
    Input::inject_down(p.x, p.y);
    frame();
  }
  void move(Vec2 units) {
    Input::begin_frame();
    const Vec2 p = px(units);
    Input::inject_move(p.x, p.y);
    frame();
  }
  void release(Vec2 units) {
    Input::begin_frame();
    const Vec2 p = px(units);
    Input::inject_move(p.x, p.y);
    Input::inject_up(p.x, p.y);
    frame();
  }
  void tap(Vec2 units) {
    press(units);
    release(units);
  }
};

}  // namespace engine::test
