// The renderer's test scene: every primitive lit by one light, an extruded star, world text,
// a fountain of particles, and a button that recolours the star and sets off a burst.
#include "engine/platform/demo_app.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// The browser test reads the click count from the page.
EM_JS(void, curio_demo_report_clicks, (int n), { Module['demoClicks'] = n; });
#endif

namespace engine {

namespace {

constexpr std::array<Color, 4> kPalette = {{
    {0.95f, 0.62f, 0.22f, 1.f},  // amber
    {0.30f, 0.70f, 0.95f, 1.f},  // sky
    {0.90f, 0.32f, 0.45f, 1.f},  // rose
    {0.45f, 0.85f, 0.45f, 1.f},  // leaf
}};

// Walks points * 2 corners, alternating the outer and inner radius. The angle starts at a quarter
// turn, so the first tip points up, and grows by pi / points: 5 points give 10 corners 36 degrees
// apart.
std::vector<Vec2> star_outline(int points, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points) + 1.5707963f;
    float r = i % 2 ? inner : outer;
    out.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return out;
}

// Builds the whole scene in start, then frame turns the shapes while button clicks, delivered by
// the UI step, change the centre piece. start must run before frame, which uses centre_ unchecked.
class DemoApp : public App {
 public:
  void start() override {
    scene_.make_current();
    GameObject& cam = scene_.create("Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0.f, 3.2f, -13.f});
    // Tilts the view 10 degrees down. From 3.2 high and 13 back it meets z = 0 at about 0.9, close
    // to the centre piece at 0.6.
    cam.transform().set_local_euler_angles({10.f, 0.f, 0.f});
    Camera& c = cam.add_component<Camera>();
    c.field_of_view = 50.f;
    c.clear_colour = {0.12f, 0.17f, 0.24f, 1.f};

    GameObject& light = scene_.create("Light");
    light.transform().set_local_euler_angles({50.f, -30.f, 0.f});
    Light& l = light.add_component<Light>();
    l.intensity = 0.75f;
    l.ambient = {0.38f, 0.38f, 0.42f, 1.f};

    // Must exist before the first mesh call, which parents its object to root_.
    root_ = &scene_.create("Demo");
    mesh("Floor", Primitive::Plane, {0.f, -1.6f, 1.f}, {12.f, 1.f, 8.f}, {0.55f, 0.6f, 0.58f, 1.f});
    const struct {
      const char* name;
      Primitive p;
      Vec3 pos;
      Vec3 scale;
      Color colour;
    } shapes[] = {
        {"Box", Primitive::Box, {-2.4f, 2.6f, 0.f}, Vec3(1.1f), {0.85f, 0.45f, 0.35f, 1.f}},
        {"Cylinder", Primitive::Cylinder, {0.f, 2.6f, 0.f}, Vec3(1.1f), {0.40f, 0.65f, 0.85f, 1.f}},
        {"Cone", Primitive::Cone, {2.4f, 2.6f, 0.f}, Vec3(1.2f), {0.95f, 0.80f, 0.35f, 1.f}},
        {"Sphere", Primitive::Sphere, {-2.4f, -0.9f, 0.f}, Vec3(1.2f), {0.60f, 0.80f, 0.50f, 1.f}},
        {"Capsule", Primitive::Capsule, {2.4f, -0.9f, 0.f}, Vec3(0.7f), {0.75f, 0.55f, 0.85f, 1.f}},
    };
    // Only these five go into spinners_; the floor is made separately and stays still.
    for (const auto& s : shapes) spinners_.push_back(&mesh(s.name, s.p, s.pos, s.scale, s.colour));

    // Made as a box because mesh takes no outline; set_shape then swaps in the extruded star.
    // Colour 0 matches a click count of 0.
    centre_ = mesh("Centre", Primitive::Box, {0.f, 0.6f, 0.f}, Vec3(1.f), kPalette[0])
                  .get_component<MeshRenderer>();
    centre_->set_shape(Primitive::Extrude, star_outline(5, 1.3f, 0.55f), 0.4f);

    GameObject& title = scene_.create("Title", &root_->transform());
    title.transform().set_position({0.f, 4.5f, 0.f});
    TextLabel& t = title.add_component<TextLabel>();
    t.text = "Curio renderer";
    t.font_size = 0.6f;
    t.bold = true;
    t.colour = {0.95f, 0.95f, 0.92f, 1.f};

    GameObject& fountain = scene_.create("Fountain", &root_->transform());
    fountain.transform().set_position({0.f, -1.5f, -0.5f});
    fountain.transform().set_local_euler_angles({-90.f, 0.f, 0.f});  // +z points up
    ParticleSystem& ps = fountain.add_component<ParticleSystem>();
    // 30 particles a second living 1.4 seconds make about 42 alive at once, well inside 128.
    ps.set_capacity(128);
    ps.rate = 30.f;
    ps.lifetime = 1.4f;
    ps.start_speed = 3.2f;
    ps.spread = 12.f;
    ps.gravity = 3.f;
    ps.start_size = 0.22f;
    ps.end_size = 0.05f;
    ps.start_colour = {0.6f, 0.85f, 1.f, 0.9f};
    ps.end_colour = {1.f, 1.f, 1.f, 0.f};

    build_button();
    Log::info("Demo: scene ready");
  }

  void frame() override {
    float dt = Time::delta();
    // Clicks are handled before the tick, so a burst created by one is already in the scene when
    // it ticks.
    UiEventSystem::instance().step(scene_);
    scene_.tick(dt);
    // 40 degrees per scaled second: the outer shapes turn once in 9 seconds, and the centre piece,
    // at half the angle, in 18.
    spin_ += dt * 40.f;
    // Angles are set from one running total instead of added to each object, so the five shapes
    // stay in step.
    for (GameObject* o : spinners_) o->transform().set_local_euler_angles({15.f, spin_, 0.f});
    centre_->game_object().transform().set_local_euler_angles({0.f, spin_ * 0.5f, 0.f});
    // Kept last, so objects destroyed by the UI step or the tick are not freed while those still
    // run.
    scene_.flush_destroyed();
  }

  void quit() override { Log::info("Demo: quit after " + std::to_string(clicks_) + " clicks"); }

 private:
  // Shared by the floor, the shapes and the centre piece. The scene owns the returned object;
  // callers may keep its address only while the object stays in the scene.
  GameObject& mesh(const char* name, Primitive p, Vec3 pos, Vec3 scale, Color colour) {
    GameObject& o = scene_.create(name, &root_->transform());
    o.transform().set_position(pos);
    o.transform().set_local_scale(scale);
    MeshRenderer& m = o.add_component<MeshRenderer>();
    m.set_shape(p);
    m.colour = colour;
    return o;
  }

  void build_button() {
    GameObject& canvas = scene_.create("DemoCanvas");
    canvas.add_component<Canvas>();
    GameObject& button = scene_.create("Button", &canvas.transform());
    RectTransform& rt = button.add_component<RectTransform>();
    // Both anchors are the same point, so the button keeps its 420 by 110 size instead of
    // stretching with the canvas.
    rt.set_anchors({0.5f, 0.f}, {0.5f, 0.f});
    rt.set_pivot({0.5f, 0.f});
    rt.set_anchored_position({0.f, 40.f});
    rt.set_size_delta({420.f, 110.f});
    Image& image = button.add_component<Image>();
    image.set_color({0.98f, 0.98f, 0.96f, 1.f});
    image.set_corner_radius(30.f);
    Button& b = button.add_component<Button>();
    // Capturing this is sound because the button lives in scene_, a member of the same object.
    b.add_listener([this] { on_click(); });

    GameObject& label = scene_.create("Text", &button.transform());
    RectTransform& lrt = label.add_component<RectTransform>();
    lrt.stretch_to_parent();
    Text& text = label.add_component<Text>();
    text.set_text("Change colour");
    text.set_font_size(44.f);
    text.set_bold(true);
    text.set_alignment(TextAnchor::MiddleCenter);
    text.set_color({0.15f, 0.2f, 0.28f, 1.f});
    // The label covers the whole button; left as a target, it would take the pointer hits in place
    // of the button's own image.
    text.set_raycast_target(false);
  }

  void on_click() {
    // Counted before the colour is picked, so the first click already moves from amber to sky; the
    // fourth gives index 0, amber again.
    ++clicks_;
    centre_->colour = kPalette[static_cast<size_t>(clicks_) % kPalette.size()];
    GameObject& burst = scene_.create("Burst", &root_->transform());
    burst.transform().set_position({0.f, 0.6f, -0.4f});
    ParticleSystem& ps = burst.add_component<ParticleSystem>();
    // Stopped during set-up and started by play at the end, so the run begins with all the values
    // below in place.
    ps.stop(true);
    ps.set_capacity(48);
    ps.looping = false;
    ps.duration = 0.1f;
    // With no steady rate, the particles come only from the single burst of 40 at time 0, which
    // fits the capacity of 48.
    ps.rate = 0.f;
    ps.bursts = {{0.f, 40}};
    ps.lifetime = 0.9f;
    ps.lifetime_random = 0.3f;
    ps.start_speed = 3.5f;
    ps.speed_random = 1.f;
    ps.spread = 180.f;
    ps.start_size = 0.25f;
    ps.end_size = 0.f;
    // Read after the recolouring above, so the burst has the star's new colour.
    ps.start_colour = centre_->colour;
    ps.end_colour = {1.f, 1.f, 1.f, 0.f};
    // Each click creates another object, so without this finished bursts would pile up under
    // root_.
    ps.remove_when_done = true;
    ps.play();
    Log::info("Demo: button clicked " + std::to_string(clicks_));
#ifdef __EMSCRIPTEN__
    curio_demo_report_clicks(clicks_);
#endif
  }

  Scene scene_;
  // This and the next two members point to objects and components owned by scene_; they are null
  // or empty until start fills them.
  GameObject* root_ = nullptr;
  MeshRenderer* centre_ = nullptr;
  std::vector<GameObject*> spinners_;
  // Degrees turned so far, in scaled time.
  float spin_ = 0.f;
  int clicks_ = 0;
};

}  // namespace

// The scene is still empty here; its objects appear when start runs.
std::unique_ptr<App> make_demo_app() { return std::make_unique<DemoApp>(); }

}  // namespace engine
