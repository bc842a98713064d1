// Pointer delivery to the UI and the per-frame layout pass.
#include "engine/ui/ui_event_system.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_fit.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

// Lays out the canvas trees and turns pointer state into events for handler components. A step
// runs layout first so that ray casts see current rects, then handles a new press, dragging, the
// release and finally hover. begin_press picks the down, click and drag handlers once, and later
// events of that press go to them even if the pointer has moved elsewhere. They are kept as
// ObjectRefs and resolved through alive() when needed, since an object may be destroyed during a
// press.
template <class T>
T* live(const GameObject& o) {
  T* c = o.get_component<T>();
  return (c && c->enabled()) ? c : nullptr;
}

bool is_down_handler(const GameObject& o) {
  return live<Button>(o) || live<PointerArea>(o) || live<Slider>(o) || live<Scrollbar>(o);
}
bool is_click_handler(const GameObject& o) { return live<Button>(o) || live<PointerArea>(o); }
// Button is left out, so a drag starting on a button inside a scroll view can go up to the view
// while the button still gets the press.
bool is_drag_handler(const GameObject& o) {
  return live<ScrollView>(o) || live<Slider>(o) || live<Scrollbar>(o) || live<PointerArea>(o);
}

// From the hit upwards to its root canvas, the first object that handles the event.
GameObject* find_handler(GameObject* hit, bool (*handles)(const GameObject&)) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->game_object();
    if (handles(o)) return &o;
    // Checked after the handler test, so the root canvas's own object can still take the event.
    if (const Canvas* c = o.get_component<Canvas>(); c && c->enabled() && c->is_root()) break;
  }
  return nullptr;
}

// Gives the event to every handler component of the object, in component order. A button
// hidden while pressed still hears the release, so it does not come back looking pressed.
void send(GameObject* o, const PointerEvent& e) {
  if (!o || o->is_destroyed()) return;
  const bool active = o->active_in_hierarchy();
  if (!active && e.type != PointerEventType::Up) return;
  for (const auto& c : o->components()) {
    Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (!active && !dynamic_cast<Button*>(comp)) continue;
    if (auto* b = dynamic_cast<Button*>(comp))
      b->on_pointer(e);
    else if (auto* p = dynamic_cast<PointerArea*>(comp))
      p->deliver(e);
    else if (auto* s = dynamic_cast<Slider*>(comp))
      s->on_pointer(e);
    else if (auto* sb = dynamic_cast<Scrollbar*>(comp))
      sb->on_pointer(e);
    else if (auto* v = dynamic_cast<ScrollView*>(comp))
      v->on_pointer(e);
  }
}

GameObject* alive(const ObjectRef& r) { return r.alive() ? r.get() : nullptr; }

// Top down, so every rect is computed once from its parent's. The pass visits hidden windows
// too and must stay cheap: the lookups are answered from the object's cache.
void layout(GameObject& o, const UiRect& parent, float dt, bool include_inactive) {
  if (o.is_destroyed() || (!include_inactive && !o.active_self())) return;
  Canvas* canvas = o.get_component<Canvas>();
  RectTransform* rt = o.get_component<RectTransform>();
  Slider* slider = o.get_component<Slider>();
  Scrollbar* scrollbar = o.get_component<Scrollbar>();
  ScrollView* view = o.get_component<ScrollView>();
  LayoutGroup* group = o.get_component<LayoutGroup>();
  ScreenFit* fit = o.get_component<ScreenFit>();
  UiRect rect;
  if (canvas && canvas->enabled() && canvas->is_root()) {
    rect = canvas->rect();
  } else if (rt) {
    if (fit && fit->enabled()) fit->apply(*rt, parent);
    rt->apply_in(parent);
    rect = rt->rect_in(parent);
  } else {
    // An object without a RectTransform passes its parent's rect through, moved into its own
    // space: a parent spanning 0..100 and a local x of 30 give -30..70.
    const Vec2 shift(o.transform().local_position());
    rect = UiRect{parent.min - shift, parent.max - shift};
  }
  if (group && group->enabled()) {
    // An enabled root canvas takes its rect from the canvas, so fitting to content must not resize
    // it.
    if (group->fit_content && rt && !(canvas && canvas->is_root())) {
      const Vec2 need = group->content_size(rect);
      Vec2 size = rect.size();
      if (group->direction == LayoutDirection::Horizontal)
        size.x = need.x;
      else
        size.y = need.y;
      // The tolerance avoids setting the size again for mere rounding differences.
      if (std::abs(size.x - rect.width()) > 1e-3f || std::abs(size.y - rect.height()) > 1e-3f) {
        rt->set_size(size);
        rect = rt->rect_in(parent);
      }
    }
    // Runs before the recursion, so the children's rects are computed after the group has arranged
    // them.
    group->arrange(rect);
  }
  if (slider) slider->apply();
  if (scrollbar) scrollbar->apply();
  for (Transform* child : o.transform().children()) {
    layout(child->game_object(), rect, dt, include_inactive);
  }
  // Comes after the children, so the view works on content laid out in this pass. With dt 0, as in
  // the draw list's pass, it is clamped but not stepped, so scrolling does not advance twice a
  // frame.
  if (view && view->enabled()) {
    if (dt > 0.f && o.active_in_hierarchy()) view->step(dt);
    view->clamp();
  }
}

std::vector<Canvas*>& canvases_scratch() {
  static std::vector<Canvas*> v;
  return v;
}

}  // namespace

void update_ui_layout(Scene& scene, float unscaled_dt, bool include_inactive) {
  auto& canvases = canvases_scratch();
  canvases.clear();
  for (Canvas* c : Canvas::all()) {
    if (&c->game_object().scene() == &scene && c->is_root() && !c->game_object().is_destroyed()) {
      canvases.push_back(c);
    }
  }
  // Serves as the parent rect of each root; an enabled root canvas uses its own rect instead.
  const UiRect screen = UiScreen::current().rect();
  for (Canvas* c : canvases) layout(c->game_object(), screen, unscaled_dt, include_inactive);
}

UiEventSystem& UiEventSystem::instance() {
  static UiEventSystem s;
  return s;
}

void UiEventSystem::reset() {
  // Sent before the state is discarded, so the pressed object still hears a release.
  if (press_) send(alive(down_handler_), PointerEvent{PointerEventType::Up});
  *this = UiEventSystem{};
}

void UiEventSystem::step(Scene& scene) { step(scene, UiScreen::current(), Time::unscaled_delta()); }

void UiEventSystem::step(Scene& scene, const UiScreen& screen, float unscaled_dt) {
  update_ui_layout(scene, unscaled_dt);
  pressed_this_frame_ = false;
  const Vec2 pos = Input::pointer_position();

  if (Input::pointer_down()) {
    if (press_) finish_press(scene, screen, last_pos_);  // a release we never saw
    begin_press(scene, screen, pos);
  }

  // Skipped in the frame of the press, where begin_press has just set last_pos_. A release enters
  // here too, so a quick flick still counts as a drag: pressed at x 100 and released a frame later
  // at 140, it begins a drag if the threshold is 40 or less.
  if (press_ && !Input::pointer_down() && (pos != last_pos_ || Input::pointer_up())) {
    const Vec2 delta = pos - last_pos_;
    GameObject* drag = alive(drag_handler_);
    // Measured from the press point, not from the last frame, so three moves of 4 pixels in one
    // direction count as 12.
    if (!dragging_ && drag && glm::length(pos - press_pos_) >= drag_threshold_) {
      dragging_ = true;
      PointerEvent e{PointerEventType::BeginDrag, pos,     press_pos_, delta,
                     alive(press_target_),        nullptr, true};
      // A drag taken by another object than the click handler cancels the click.
      if (drag != alive(click_handler_)) {
        send(alive(down_handler_),
             PointerEvent{PointerEventType::Up, pos, press_pos_, delta, alive(press_target_), nullptr, true});
        // Clearing both refs keeps finish_press from sending a second Up or a Click.
        down_handler_ = ObjectRef();
        click_handler_ = ObjectRef();
      }
      send(drag, e);
    } else if (dragging_ && drag && delta != Vec2(0.f)) {
      // Not sent in the frame of BeginDrag, which already carries that frame's delta.
      send(drag,
           PointerEvent{PointerEventType::Drag, pos, press_pos_, delta, alive(press_target_), nullptr, true});
    }
    last_pos_ = pos;
  }

  if (press_ && Input::pointer_up()) finish_press(scene, screen, pos);

  // Picked after the events are delivered, so hover reflects what the handlers opened or closed.
  const UiHit hover = UiRaycast::pick(scene, pos, screen);
  hovered_ = hover.object ? ObjectRef(hover.object) : ObjectRef();
  // A press that closes its own window leaves nothing under the pointer, yet it still counts as
  // over the UI for that frame.
  over_ui_ = hover.object != nullptr || (pressed_this_frame_ && press_on_ui_);
}

void UiEventSystem::begin_press(Scene& scene, const UiScreen& screen, Vec2 pos) {
  const UiHit hit = UiRaycast::pick(scene, pos, screen);
  press_ = true;
  pressed_this_frame_ = true;
  press_on_ui_ = hit.object != nullptr;
  dragging_ = false;
  press_pos_ = pos;
  last_pos_ = pos;
  press_target_ = hit.object ? ObjectRef(hit.object) : ObjectRef();
  GameObject* down = find_handler(hit.object, is_down_handler);
  GameObject* click = find_handler(hit.object, is_click_handler);
  GameObject* drag = find_handler(hit.object, is_drag_handler);
  down_handler_ = down ? ObjectRef(down) : ObjectRef();
  click_handler_ = click ? ObjectRef(click) : ObjectRef();
  drag_handler_ = drag ? ObjectRef(drag) : ObjectRef();
  // Sent last, once the press state is complete, because the handler may change or destroy
  // objects.
  send(down, PointerEvent{PointerEventType::Down, pos, pos, Vec2(0.f), hit.object, hit.object, false});
}

void UiEventSystem::finish_press(Scene& scene, const UiScreen& screen, Vec2 pos) {
  const UiHit hit = UiRaycast::pick(scene, pos, screen);
  // The delta comes out as zero, because step() has already brought last_pos_ up to the position
  // it passes.
  PointerEvent e{PointerEventType::Up, pos,        press_pos_, pos - last_pos_,
                 alive(press_target_), hit.object, dragging_};
  GameObject* down = alive(down_handler_);
  GameObject* click = alive(click_handler_);
  GameObject* drag = alive(drag_handler_);
  send(down, e);
  // The search goes upwards again, so pressing a button's background and releasing over its label
  // still clicks, while releasing over another handler does not. Up goes out before Click.
  if (click && find_handler(hit.object, is_click_handler) == click) {
    e.type = PointerEventType::Click;
    send(click, e);
  }
  if (dragging_ && drag) {
    e.type = PointerEventType::EndDrag;
    send(drag, e);
  }
  press_ = false;
  dragging_ = false;
  // Cleared only after the last event, so the next press starts without old handlers.
  down_handler_ = click_handler_ = drag_handler_ = press_target_ = ObjectRef();
}

}  // namespace engine
