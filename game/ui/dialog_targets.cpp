#include "game/ui/dialog_targets.h"

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "game/model/battle_mgr.h"
#include "game/scene/screen_rects.h"
#include "game/scene/world_view.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/hud_hand.h"
#include "game/ui/hud_hand_targets.h"
#include "game/ui/main_window.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// Room around what is kept clear, so the box never touches it.
constexpr float kClearance = 10.f;
// The spot the world pointer's tip marks: what it points at lies there.
constexpr float kTipSpot = 70.f;

void Add(std::vector<DialogKeepClear>& out, const engine::Transform* t, float weight) {
  engine::UiRect r;
  if (t != nullptr && ScreenRectOf(*t, r)) out.push_back({Grown(r, kClearance), weight});
}

bool Pressable(const engine::Button& b) {
  return b.is_active_and_enabled() && b.interactable() && engine::group_state(b.game_object()).alpha > 0.01f;
}

// Every button a player can press in the subtree, but none under `skip`.
void AddButtons(std::vector<DialogKeepClear>& out, const engine::Transform& t, const engine::GameObject* skip,
                float weight) {
  const engine::GameObject& o = t.game_object();
  if (&o == skip || !o.active_self() || o.is_destroyed()) return;
  if (const auto* b = o.get_component<engine::Button>(); b && Pressable(*b)) Add(out, &t, weight);
  for (const engine::Transform* c : t.children()) AddButtons(out, *c, skip, weight);
}

void AddWorldPointer(std::vector<DialogKeepClear>& out) {
  if (!WorldViewMgr::HasInstance()) return;
  const WorldView* world = WorldViewMgr::Instance().worldView();
  if (world == nullptr) return;
  const GuideStepRow& row = BattleMgr::Instance().GuideRowNow();
  const engine::GameObject* guide = world->guide();
  if (guide == nullptr || !guide->active_in_hierarchy()) return;
  Add(out, &guide->transform(), DialogKeepClear::kTarget);
  if (const engine::Camera* cam = CameraDrawing(*guide)) {
    const engine::UiScreen screen = engine::UiScreen::current();
    const engine::Vec3 p = cam->world_to_screen_point(guide->transform().position(), float(screen.width_px),
                                                      float(screen.height_px));
    if (p.z > 0.f) {
      const engine::Vec2 u = screen.to_units({p.x, p.y});
      out.push_back({{u - engine::Vec2(kTipSpot), u + engine::Vec2(kTipSpot)}, DialogKeepClear::kTarget});
    }
  }
  if (row.pointer == GuideTarget::WarehousePieces) {
    for (const engine::Transform* piece : world->guidePointList())
      if (WorldView::PieceRemains(piece)) Add(out, piece, DialogKeepClear::kTarget);
  } else if (const engine::Transform* target = world->PointerTarget(row.pointer)) {
    // A target's own buttons (a map square's search and unlock buttons).
    AddButtons(out, *target, nullptr, DialogKeepClear::kTarget);
  }
}

void AddHand(std::vector<DialogKeepClear>& out) {
  BaseWindow* w = WindowMgr::Instance().FindWindow(MainWindow::kWindowName);
  const auto* hud = dynamic_cast<const MainWindow*>(w);
  if (hud == nullptr || !WindowMgr::Instance().IsOpen(MainWindow::kWindowName)) return;
  // The HUD's own badges and buttons.
  if (const engine::Transform* root = hud->transform().find("Root"))
    for (const engine::Transform* c : root->children())
      if (c->game_object().active_self()) Add(out, c, DialogKeepClear::kButton);
  const engine::RectTransform* hand = hud->guide();
  if (hand == nullptr || !hand->game_object().active_in_hierarchy()) return;
  const GuideStepRow& row = BattleMgr::Instance().GuideRowNow();
  Add(out, ResolveHandTarget(row.handAt), DialogKeepClear::kTarget);
  Add(out, ResolveHandTarget(row.handTo), DialogKeepClear::kTarget);
  // A hand that rests beside a button; a sliding one is kept clear by its two ends.
  if (row.hand == HandGesture::Point || row.hand == HandGesture::Tap) {
    const engine::Vec3 tip = hand->transform().position();
    const bool turned = std::abs(hand->transform().local_euler_angles().z) > 90.f;
    out.push_back({Grown(HudHand::HandRect({{tip.x, tip.y}, turned}), kClearance), DialogKeepClear::kTarget});
  }
}

}  // namespace

void CollectDialogKeepClear(const engine::GameObject* self, std::vector<DialogKeepClear>& out) {
  out.clear();
  AddWorldPointer(out);
  AddHand(out);
  // Every button on a canvas that shows: windows, world canvases (the car, the sell counter).
  for (const engine::Canvas* canvas : engine::Canvas::all())
    if (canvas->is_root() && canvas->is_active_and_enabled())
      AddButtons(out, canvas->transform(), self, DialogKeepClear::kButton);
}

}  // namespace curio
