/*
 * Runs the close-up in which an item is put together piece by piece. SetRepair picks the
 * silhouette, UsePiece takes a coloured piece from the pool, CheckDis moves it under treasureRoot_
 * once it is near its place, and the last piece starts DelayGetTreasure, which stores the item
 * after a wait and calls ClearPiece. The active children of a silhouette are the places still
 * open, so progress is read from those flags. SetRepair has to come before UsePiece, which needs
 * offsetDark_, and CheckDis relies on the fields UsePiece sets.
 */
#include "game/scene/repair_table_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_components.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/data/ref_item.h"
#include "game/frame/co_delegator.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/object_pool.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/scene/scene_find.h"
#include "game/ui/repair_window.h"
#include "game/ui/tap_gesture.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

// The repair window when it exists; the view never creates it.
RepairWindow* OpenRepairWindow() {
  // Null when there is no such window and also when it is of another type, so callers test the
  // result.
  return dynamic_cast<RepairWindow*>(WindowMgr::Instance().FindWindow(RepairWindow::kWindowName));
}

const engine::Quat kNoRotation(1.f, 0.f, 0.f, 0.f);
// A lit place: its shade this far towards the gold of the picked entry.
constexpr float kMarkLight = 0.6f;
constexpr engine::Color kMarkGold{1.f, 0.835f, 0.29f, 1.f};

// Off while a piece lies in its place, on again before it returns to the pool, so a reused piece
// can be picked up.
void SetCollider(engine::GameObject& go, bool enabled) {
  if (auto* c = go.get_component<engine::Collider>()) c->set_enabled(enabled);
}

void ShowChildren(engine::Transform& root) {
  for (engine::Transform* c : root.children()) c->game_object().set_active(true);
}

// Asks for the child's own flag, so the answer does not change while the silhouette or the whole
// view is hidden.
bool AnyChildShown(const engine::Transform& root) {
  for (const engine::Transform* c : root.children())
    if (c->game_object().active_self()) return true;
  return false;
}

}  // namespace

RepairTableView::RepairTableView(engine::GameObject& itemGO) : itemGO_(&itemGO) {
  const engine::Transform& t = itemGO.transform();
  cameraPoint_ = FindChildLogged(t, "CameraPoint");
  darkRoot_ = FindChildLogged(t, "Dark");
  fxPoint_ = FindChildLogged(t, "FXPoint");
  treasureRoot_ = FindChildLogged(t, "TreasureRoot");
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  sparkle_ = assets.Load_Template(kSparkle);
  confetti_ = assets.Load_Template(kConfetti);
  // A world position, kept so that the end of a reveal can put the root back.
  if (engine::Transform* tr = treasureRoot_.get()) defaultPos_ = tr->position();
  SetEnable(false);
}

RepairTableView::~RepairTableView() {
  // The routine resumes into this object's members, so it must not outlive them.
  CoDelegator::StopRoutine(delayGetTreasure_);
  if (engine::Transform* tr = treasureRoot_.get()) engine::TweenManager::global().kill_target(tr);
}

void RepairTableView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

bool RepairTableView::revealing() const { return CoDelegator::IsRunning(delayGetTreasure_); }

void RepairTableView::SetRepair(ItemInfo* info) {
  engine::Transform* dark = darkRoot_.get();
  if (dark == nullptr) return;
  // CheckDis hides places one by one, so an abandoned repair leaves gaps that are filled again
  // here.
  for (engine::Transform* item : dark->children()) {
    ShowChildren(*item);
    item->game_object().set_active(false);
  }
  MarkPlace(false);
  // Cleared before the checks: after a failed call UsePiece refuses to work instead of using the
  // previous item's silhouette.
  offsetDark_ = {};
  if (info == nullptr) {
    engine::Log::error("RepairTableView: SetRepair without an item");
    return;
  }
  engine::Transform* silhouette = dark->find(info->Name());
  if (silhouette == nullptr) {
    engine::Log::error("RepairTableView: no silhouette Dark/" + info->Name());
    return;
  }
  offsetDark_ = &silhouette->game_object();
  silhouette->game_object().set_active(true);
  ShowChildren(*silhouette);
}

float RepairTableView::SpawnOffset(int pieces, int n) {
  static constexpr float kOffsets[4][5] = {{-0.1f, 0.1f},
                                           {-0.13f, 0.f, 0.13f},
                                           {-0.1f, -0.05f, 0.05f, 0.1f},
                                           {-0.15f, -0.075f, 0.f, 0.075f, 0.15f}};
  // The shorter rows are padded with zeros, so n is checked against pieces and not just against 5.
  // For 3 pieces, n = 3 reads kOffsets[1][2], which is 0.13.
  if (pieces < 2 || pieces > 5 || n < 1 || n > pieces) return 0.f;
  return kOffsets[pieces - 2][n - 1];
}

void RepairTableView::UsePiece(bool enable, ItemInfo* info, int index) {
  ObjectPool& pool = ObjectPool::Instance();
  // Only the hand is emptied. Index, item and place stay set, but CheckDis ignores any target
  // while offsetTarget_ is empty.
  if (!enable) {
    if (engine::GameObject* piece = offsetTarget_.get()) pool.Recycle(piece, true);
    offsetTarget_ = {};
    return;
  }
  engine::GameObject* dark = offsetDark_.get();
  if (info == nullptr || dark == nullptr) {
    engine::Log::error("RepairTableView: UsePiece without an item under repair");
    return;
  }
  // The index is 1-based and the children 0-based. Testing it first keeps 0 or a negative number
  // from turning into a huge size_t.
  engine::Transform* place =
      index >= 1 ? dark->transform().child(static_cast<std::size_t>(index - 1)) : nullptr;
  if (place == nullptr) {
    engine::Log::error("RepairTableView: " + info->Name() + " has no piece " + std::to_string(index));
    return;
  }
  // One piece in hand at a time: an earlier one still out goes back first.
  if (engine::GameObject* old = offsetTarget_.get()) pool.Recycle(old, true);
  offsetTarget_ = {};
  const std::string name = info->Name() + std::to_string(index);
  engine::GameObject* piece = pool.Get(kPieceFolder, name, pool.PoolTrans(), false);
  if (piece == nullptr) {
    engine::Log::error("RepairTableView: no piece template " + std::string(kPieceFolder) + "/" + name);
    return;
  }
  offsetIndex_ = index;
  offsetInfo_ = info;
  offsetTarget_ = piece;
  piece->set_layer_recursively(engine::Layers::kRepair);
  offsetPiece_ = place;
  const engine::Transform* darkRoot = darkRoot_.get();
  // The piece starts level with its place, shifted sideways and kSpawnBack lower in z. With the
  // base at x = -8, z = 10, piece 1 of 3 starts at x = -8.13, z = 9.5.
  const engine::Vec3 base = darkRoot ? darkRoot->position() : dark->transform().position();
  const int pieces = static_cast<int>(dark->transform().child_count());
  piece->transform().set_position(
      {base.x + SpawnOffset(pieces, index), place->position().y, base.z - kSpawnBack});
  piece->transform().set_rotation(place->rotation());
  // Only the x scales are read and the product is used on all axes, so places and silhouettes need
  // uniform scales: 0.5 in 0.8 gives 0.4.
  const float s = place->local_scale().x * dark->transform().local_scale().x;
  piece->transform().set_local_scale(engine::Vec3(s));
  piece->set_active(true);
  Send::SendMsg(SendType::SetRepairPiece, {piece});
}

float RepairTableView::ViewDistance(const engine::Transform& a, const engine::Transform& b) const {
  const engine::GameObject* view = itemGO_.get();
  if (view == nullptr) return glm::length(a.position() - b.position());
  const engine::Transform& v = view->transform();
  // Going through the view's frame takes out its scale: in a view scaled by 2, a world gap of 0.03
  // measures 0.015.
  return glm::length(v.inverse_transform_point(a.position()) - v.inverse_transform_point(b.position()));
}

void RepairTableView::CheckDis(engine::GameObject* target) {
  engine::Transform* place = offsetPiece_.get();
  engine::GameObject* dark = offsetDark_.get();
  if (target == nullptr || place == nullptr || dark == nullptr || target != offsetTarget_.get()) return;
  if (RepairWindow* w = OpenRepairWindow(); w != nullptr && w->CheckFix(offsetIndex_ - 1)) return;
  // Depth counts as well, so a piece still kSpawnBack in front of its place is out of reach
  // however well it lines up on the screen.
  if (ViewDistance(target->transform(), *place) > kSnapDistance + kSnapSlack) return;

  BattleMgr& battle = BattleMgr::Instance();
  if (battle.AtGuide(GuideStep::PlacePiece)) Send::SendMsg(SendType::SetGuide, {Arg(false)});
  // The shade is restored before the place is hidden, so it does not come back gold when
  // ClearPiece shows it again.
  MarkPlace(false);
  place->game_object().set_active(false);
  if (confetti_) engine::instantiate(*confetti_, place->position(), kNoRotation);
  SetCollider(*target, false);
  target->transform().set_parent(treasureRoot_.get(), engine::Transform::Keep::World);
  // Has to follow the hiding of this place, which would otherwise count as open and keep the
  // repair from ever completing.
  const bool complete = !AnyChildShown(dark->transform());
  // Emptied before the message goes out, so a UsePiece(false) made in answer to it cannot recycle
  // the piece just placed.
  offsetTarget_ = {};
  Send::SendMsg(SendType::FinishSetPiece, {Arg(complete), Arg(offsetIndex_ - 1)});
  // Takes up the remaining gap of up to kSnapDistance, so the pieces meet exactly.
  target->transform().set_position(place->position());
  target->set_layer_recursively(engine::Layers::kDefault);

  if (!complete) return;
  if (sparkle_) {
    engine::Vec3 at = fxPoint_ ? fxPoint_->position() : place->position();
    at += engine::Vec3(0.f, 0.3f, -0.2f);
    if (engine::GameObject* fx = engine::instantiate(*sparkle_, at, kNoRotation)) {
      fx_ = fx;
      if (auto* ps = fx->get_component<engine::ParticleSystem>()) ps->play();
      // As a child of the root the sparkle follows the swell, which is why ClearPiece has to tell
      // it from the pieces.
      fx->transform().set_parent(treasureRoot_.get(), engine::Transform::Keep::World);
    }
  }
  // The mended item swells a little and settles while it shines (the reveal resets the scale).
  if (engine::Transform* tr = treasureRoot_.get()) {
    engine::TweenManager::global().kill_target(tr);
    // The callback runs later, when the root may be gone, so it holds a Ref and not the bare
    // pointer. Both halves take 0.7 seconds, well within kRevealTime.
    const engine::Ref<engine::Transform> root(tr);
    engine::scale(*tr, kRevealSwell, kSwellTime).set_ease(engine::Ease::OutBack).on_complete([root] {
      if (engine::Transform* t = root.get())
        engine::scale(*t, 1.f, kSwellTime).set_ease(engine::Ease::InOutQuad);
    });
  }
  CoDelegator::StopRoutine(delayGetTreasure_);
  // The item is handed over as an argument because ClearPiece resets offsetInfo_ before the
  // routine stores it.
  delayGetTreasure_ = CoDelegator::StartRoutine(DelayGetTreasure(offsetInfo_));
}

engine::Routine RepairTableView::DelayGetTreasure(ItemInfo* info) {
  co_await engine::WaitSeconds{kRevealTime};
  if (engine::GameObject* fx = fx_.get()) {
    // Detached before ClearPiece walks the root's children, since fx_ is empty by then and could
    // no longer mark it as the one to skip.
    fx->transform().set_parent(nullptr, engine::Transform::Keep::World);
    fx->destroy();
  }
  fx_ = {};
  ClearPiece();
  if (engine::Transform* tr = treasureRoot_.get()) {
    // A swell still running would overwrite the scale set below.
    engine::TweenManager::global().kill_target(tr);
    tr->set_position(defaultPos_);
    tr->set_local_scale(engine::Vec3(1.f));
  }
  if (info == nullptr) {
    engine::Log::error("RepairTableView: the finished repair has no item");
    co_return;
  }
  info->AddItem();
  BattleMgr& battle = BattleMgr::Instance();
  battle.AdvanceGuideFrom(GuideStep::PlacePiece);
  // Asked after AddItem, so the answer is for the item as stored: either the tables are refreshed
  // or this item's sparkle goes out.
  if (info->CheckCanFix())
    Send::SendMsg(SendType::RefreshRepair);
  else
    Send::SendMsg(SendType::CloseTableFX, {info});
  battle.SwitchState(BattleState::Show);
  if (RepairWindow* w = OpenRepairWindow()) w->TryClose();
}

void RepairTableView::ClearPiece() {
  MarkPlace(false);
  if (engine::Transform* root = treasureRoot_.get()) {
    ObjectPool& pool = ObjectPool::Instance();
    // Runs backwards so that a child leaving the root does not shift those still to come; going
    // forwards, the second of three would be skipped.
    for (std::size_t i = root->child_count(); i-- > 0;) {
      engine::GameObject& placed = root->child(i)->game_object();
      if (&placed == fx_.get()) continue;  // the sparkle is destroyed, never pooled
      SetCollider(placed, true);
      pool.Recycle(&placed, true);
    }
  }
  if (engine::GameObject* dark = offsetDark_.get()) ShowChildren(dark->transform());
  offsetDark_ = {};
  offsetPiece_ = {};
  offsetInfo_ = nullptr;
  offsetIndex_ = -1;
}

bool RepairTableView::OnPlace(const engine::Camera& cam, engine::Vec2 pixel, float w, float h) const {
  const engine::Transform* place = offsetPiece_.get();
  if (place == nullptr || !place->game_object().active_in_hierarchy()) return false;
  auto seen = [&](engine::Vec2 local) {
    const engine::Vec3 s = cam.world_to_screen_point(place->transform_point({local.x, local.y, 0.f}), w, h);
    return engine::Vec2(s.x, s.y);
  };
  // The outline as the camera shows it: inside it (even-odd), and its box for the square.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  engine::Vec2 lo(kInf), hi(-kInf);
  bool inside = false;
  const auto* mesh = place->game_object().get_component<engine::MeshRenderer>();
  const std::size_t n = mesh != nullptr ? mesh->points.size() : 0;
  // Each step takes the edge from point j to point i, starting with the one that closes the
  // outline. With no points n - 1 wraps round, but the body never runs.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const engine::Vec2 a = seen(mesh->points[i]), b = seen(mesh->points[j]);
    lo = glm::min(lo, a);
    hi = glm::max(hi, a);
    // The first test drops level edges, so the division is never by zero. For an edge from (0, 0)
    // to (10, 10) and the pixel (3, 5) the crossing is at x = 5, to the right of the pixel, so
    // inside flips.
    if ((a.y > pixel.y) != (b.y > pixel.y) && pixel.x < (b.x - a.x) * (pixel.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  if (inside) return true;
  // With fewer than three points there is no outline, so the square sits round the place's own
  // origin.
  const engine::Vec2 centre = n >= 3 ? (lo + hi) * 0.5f : seen(engine::Vec2(0.f));
  const float half = TapGesture::kMinTargetPx * 0.5f;
  return std::abs(pixel.x - centre.x) <= half && std::abs(pixel.y - centre.y) <= half;
}

void RepairTableView::MarkPlace(bool on) {
  // Restoring first matters when lighting twice in a row: the gold would otherwise be saved as the
  // original colour. marked_ keeps its own mesh, so this works after offsetPiece_ has moved on.
  if (engine::MeshRenderer* lit = marked_.get()) lit->colour = markedColour_;
  marked_ = {};
  engine::Transform* place = offsetPiece_.get();
  if (!on || place == nullptr) return;
  auto* mesh = place->game_object().get_component<engine::MeshRenderer>();
  if (mesh == nullptr) return;
  marked_ = mesh;
  markedColour_ = mesh->colour;
  // Moves each channel 60% of the way and leaves alpha alone: a red of 0.2 becomes 0.2 + 0.8 * 0.6
  // = 0.68.
  const engine::Color c = mesh->colour;
  mesh->colour = {c.r + (kMarkGold.r - c.r) * kMarkLight, c.g + (kMarkGold.g - c.g) * kMarkLight,
                  c.b + (kMarkGold.b - c.b) * kMarkLight, c.a};
}

}  // namespace curio
