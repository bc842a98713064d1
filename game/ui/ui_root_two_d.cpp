// The UI root: claims the single instance, finds its layer canvases and sorts windows into them.
#include "game/ui/ui_root_two_d.h"

#include <array>

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/singleton_mono_behavior.h"

namespace curio {
namespace {

// The same tree as the shipped template, for a content folder without it.
UIRootTwoD* BuildPlainRoot() {
  engine::Scene& scene = detail::SceneForSingletons();
  engine::GameObject& root = scene.create("UIRoot");
  constexpr std::array<std::pair<const char*, engine::UiLayer>, 4> kLayers{{
      {"Normal", engine::UiLayer::Normal},
      {"Modal", engine::UiLayer::Modal},
      {"Tips", engine::UiLayer::Tips},
      {"System", engine::UiLayer::System},
  }};
  // The names equal the default layer paths of UIRootTwoD, which is how awake finds these canvases
  // without any load. Renaming one here means changing its default path as well.
  for (const auto& [name, layer] : kLayers) {
    engine::GameObject& c = scene.create(name, &root.transform());
    c.set_layer(5);  // "UI"
    auto& canvas = c.add_component<engine::Canvas>();
    canvas.set_mode(engine::CanvasMode::Screen);
    canvas.set_layer(layer);
  }
  engine::GameObject& cam = scene.create("UICamera", &root.transform());
  auto& camera = cam.add_component<engine::Camera>();
  // Screen canvases draw without a camera; this one only exists to be found.
  camera.culling_mask = 0;
  camera.clear_flags = engine::ClearFlags::Nothing;
  camera.set_enabled(false);
  // The component is added last because its awake looks up the layers and UICamera by path, so the
  // children must exist by then.
  return &root.add_component<UIRootTwoD>();
}

}  // namespace

void UIRootTwoD::load(const engine::Fields& fields) {
  Component::load(fields);
  fields.read("normal", normalPath_);
  fields.read("modal", modalPath_);
  fields.read("tips", tipsPath_);
  fields.read("system", systemPath_);
}

UIRootTwoD* UIRootTwoD::Create() {
  if (UIRootTwoD* live = Instance()) return live;
  if (auto t = LocalAssetMgr::Instance().Load_UITemplate("UIRoot")) {
    engine::GameObject* go = engine::instantiate(detail::SceneForSingletons(), *t);
    UIRootTwoD* root = go ? go->get_component<UIRootTwoD>() : nullptr;
    // Having the component is not enough: its awake must also have claimed the instance, since the
    // rest of the game reaches the root through Instance. Otherwise this tree is discarded and a
    // plain root takes its place.
    if (root != nullptr && Instance() == root) return root;
    engine::Log::error("ui/UIRoot has no UIRootTwoD component; building a plain UI root");
    if (go) go->destroy();
  } else {
    engine::Log::error("UIRootTwoD: building a plain UI root");
  }
  BuildPlainRoot();
  return Instance();
}

void UIRootTwoD::awake() {
  // The reference is weak, so once an earlier root is destroyed the next one can claim the
  // instance. A duplicate leaves before the lookups below, and the live root's reference stays
  // untouched.
  if (instance_.alive() && instance_.get() != this) {
    game_object().destroy();
    engine::Log::warning(" UIRoot2D Already Awaked !!! ");
    return;
  }
  instance_ = engine::Ref<UIRootTwoD>(this);
  engine::Transform& t = transform();
  auto layer = [&](const std::string& path) {
    engine::Transform* found = t.find(path);
    // A missing layer is logged once here and stays null. LayerRoot then returns nullptr for it,
    // and SortWindow leaves such windows where they are.
    if (found == nullptr) engine::Log::error("UIRootTwoD: no layer root '" + path + "'");
    return engine::Ref<engine::Transform>(found);
  };
  normal_ = layer(normalPath_);
  modal_ = layer(modalPath_);
  tips_ = layer(tipsPath_);
  system_ = layer(systemPath_);
  engine::Transform* cam = t.find("UICamera");
  // Unlike a layer, a missing UICamera isn't logged; uiCamera() then returns nullptr, so callers
  // have to check it.
  uiCamera_ = engine::Ref<engine::Camera>(cam ? cam->game_object().get_component<engine::Camera>() : nullptr);
}

engine::Transform* UIRootTwoD::LayerRoot(WindowType winType) const {
  switch (winType) {
    case WindowType::Normal:
      return normal_.get();
    case WindowType::Modal:
      return modal_.get();
    case WindowType::Tips:
      return tips_.get();
    case WindowType::System:
      return system_.get();
  }
  // Reached by a value that has no case above. The switch has no default, so a compiler can warn
  // when a new WindowType is left out.
  return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform* winTransform, WindowType winType) {
  engine::Transform* parent = LayerRoot(winType);
  if (winTransform == nullptr || parent == nullptr) return;
  // Keeping the local values makes the template's own offsets and scale count from the new layer.
  // Keeping the world place instead would carry over the position the window had under its old
  // parent.
  winTransform->set_parent(parent, engine::Transform::Keep::Local);
}

}  // namespace curio
