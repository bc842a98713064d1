/*
 * Dresses the warehouse scene for one visit and resets it afterwards. Refresh clears the last
 * lay-out, splits the target item's pieces between open slots and box slots, and shows random
 * sundries and money; SetEnable then switches the whole object on or off. While a box is searched,
 * SetSmoke remembers the box and its smoke between the start and the end call. Scene objects are
 * held through references that can turn null, so the methods test them before use.
 */
#include "game/scene/ware_house_view.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/data/ref_item.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_info.h"
#include "game/model/ware_house_info.h"
#include "game/scene/scene_find.h"

namespace curio {
namespace {

// Draws after which a slot search gives up on chance and takes the first free slot.
constexpr int kMaxSlotDraws = 1000;

// Switches the direct children and leaves root itself as it is.
void SetChildrenActive(engine::Transform* root, bool active) {
  if (root == nullptr) return;
  for (engine::Transform* c : root->children()) c->game_object().set_active(active);
}

// A box's closed look is its first child; "Opened" (when there is one) is its searched look.
void SetBoxOpen(engine::Transform& box, bool open) {
  if (engine::Transform* cover = box.child(0)) cover->game_object().set_active(!open);
  if (engine::Transform* opened = box.find(WareHouseView::OPENED_CHILD))
    opened->game_object().set_active(open);
}

void SetCollidersEnabled(engine::GameObject& go, bool enabled) {
  for (const auto& c : go.components())
    if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->set_enabled(enabled);
}

// Null when there is no smoke or it holds no particle system; callers handle both.
engine::ParticleSystem* SmokeEffect(engine::GameObject* smoke) {
  return smoke ? smoke->get_component_in_children<engine::ParticleSystem>(true) : nullptr;
}

}  // namespace

WareHouseView::WareHouseView(engine::GameObject& itemGO, WareHouseInfo& info)
    : itemGO_(&itemGO), info_(&info) {
  const engine::Transform& root = itemGO.transform();
  cameraPoint_ = FindChildLogged(root, "CameraPoint");
  boxRoot_ = FindChildLogged(root, "BoxRoot");
  itemRoot_ = FindChildLogged(root, "ItemPoints");
  sundries_ = FindChildLogged(root, "Sundries");
  boxItemRoot_ = FindChildLogged(root, "ItemPoints/BoxItem");
  outItemRoot_ = FindChildLogged(root, "ItemPoints/OutItem");
  bigRoot_ = FindChildLogged(root, "Sundries/Big");
  smallRoot_ = FindChildLogged(root, "Sundries/Small");
  moneyRoot_ = FindChildLogged(root, "Sundries/Money");
  cameraPoint2_ = FindChildLogged(root, "CameraPoint2");
  door_ = FindChildLogged(root, DOOR_PATH);
  flyPoint_ = FindChildLogged(root, "FlyPoint");
  // The resets work through the references found above, so they come after the lookups.
  ResetBoxes();
  HideAll();
  itemGO.set_active(false);
}

WareHouseView::~WareHouseView() = default;

void WareHouseView::SetEnable(bool enable) {
  if (!enable) {
    ResetBoxes();
    HideAll();
    // A box search cut short by leaving must not leave its smoke over the hidden warehouse.
    StopSmoke();
    // Forgotten here so that a late end call does not fall back on a box from the visit that was
    // cut short.
    targetBox_ = {};
  }
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

void WareHouseView::Refresh() {
  if (engine::Transform* door = door_.get()) {
    // A running tween would go on writing its own scale over the reset below.
    engine::TweenManager::global().kill_target(door);  // a door still opening from the last visit
    door->set_local_scale(engine::Vec3(1.f));
  }
  // Placing pieces and sundries just switches objects on, so what the last visit showed must be
  // hidden first.
  HideAll();
  ResetBoxes();
  // The tour list describes this lay-out only: pieces of an earlier one are hidden now.
  firstPiecePoint_.clear();

  ItemInfo* item = info_->GetWareHouseItem();
  if (item == nullptr) {
    engine::Log::error("WareHouse: no target item to lay out");
  } else {
    const RefItem& ref = item->refItem();
    const int n = ref.PieceCount > 0 ? ref.PieceCount : 0;
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) names.push_back(ref.Name + std::to_string(i));
    // floor(n x 0.4) in whole numbers, so no float rounding can move a piece into a box.
    const int boxed = n * 2 / 5;
    // With 7 pieces, 7 * 2 / 5 gives 2 boxed and 5 open; with 2 pieces, 4 / 5 gives none boxed and
    // both open.
    const int open = n - boxed;
    // The tutorial's pointer tours these pieces at the step that points at them.
    const bool guide = BattleMgr::Instance().GuideRowNow().pointer == GuideTarget::WarehousePieces;
    // Both calls draw from the same names list and remove what they use, so a piece appears either
    // in the open or in a box. The open pieces go first, which also puts them first in the guide's
    // tour.
    if (engine::Transform* out = outItemRoot_.get()) PlacePieces(*out, names, open, guide);
    if (engine::Transform* inBox = boxItemRoot_.get()) PlacePieces(*inBox, names, boxed, guide);
  }

  // Sundries and money are shown even when there was no target item to lay out.
  ShowRandomChild(bigRoot_.get(), WareHouseInfo::BIG_ENABLE_COUNT);
  ShowRandomChild(smallRoot_.get(), WareHouseInfo::SMALL_ENABLE_COUNT);
  ShowRandomChild(moneyRoot_.get(), WareHouseInfo::MONEY_ENABLE_COUNT);
}

bool WareHouseView::PlacePieces(engine::Transform& slots, std::vector<std::string>& names, int count,
                                bool guide) {
  const int slotCount = static_cast<int>(slots.child_count());
  // Slot numbers count within one root, so the list starts empty for each call.
  usedSlots_.clear();
  for (int placed = 0; placed < count; ++placed) {
    if (names.empty()) return true;
    // Stopping here also guarantees that a free slot exists below; the search for one could not
    // end otherwise.
    if (placed >= slotCount) {
      engine::Log::error("WareHouse: " + slots.game_object().name() + " has " + std::to_string(slotCount) +
                         " slots for " + std::to_string(count) + " pieces");
      return false;
    }
    const int k = engine::Random::range(0, static_cast<int>(names.size()));
    auto used = [this](int s) {
      for (int u : usedSlots_)
        if (u == s) return true;
      return false;
    };
    int s = engine::Random::range(0, slotCount);
    // Draws again while the slot is taken. After 1000 taken draws it scans up from slot 0, which
    // ends because fewer slots are used than exist.
    for (int draws = 1; used(s); ++draws) {
      if (draws >= kMaxSlotDraws) {
        for (s = 0; used(s); ++s) {
        }
        break;
      }
      s = engine::Random::range(0, slotCount);
    }
    usedSlots_.push_back(s);
    const std::string& name = names[static_cast<std::size_t>(k)];
    engine::Transform* slot = slots.child(static_cast<std::size_t>(s));
    // A slot holds its candidate pieces as named children, and the drawn name decides which one is
    // switched on. If the child is missing, the slot and the name are still used up.
    if (engine::Transform* piece = FindChildLogged(*slot, name)) {
      piece->game_object().set_active(true);
      if (guide) firstPiecePoint_.push_back(piece);
    }
    // Comes last because name refers into this vector and the erase would change what it refers
    // to.
    names.erase(names.begin() + k);
  }
  return true;
}

// Draws may repeat, so the number of draws is an upper limit: draws of 1, 4 and 1 show two
// children.
void WareHouseView::ShowRandomChild(engine::Transform* root, int draws) {
  if (root == nullptr) return;
  const int count = static_cast<int>(root->child_count());
  if (count == 0) {
    engine::Log::error("WareHouse: " + root->game_object().name() + " has nothing to show");
    return;
  }
  for (int i = 0; i < draws; ++i)
    root->child(static_cast<std::size_t>(engine::Random::range(0, count)))->game_object().set_active(true);
}

void WareHouseView::HideAll() {
  // Pieces sit two levels down, root then slot then piece. The slots stay active, or a piece
  // switched on later would remain invisible.
  for (engine::Transform* root : {boxItemRoot_.get(), outItemRoot_.get()}) {
    if (root == nullptr) continue;
    for (engine::Transform* slot : root->children()) SetChildrenActive(slot, false);
  }
  SetChildrenActive(bigRoot_.get(), false);
  SetChildrenActive(smallRoot_.get(), false);
  SetChildrenActive(moneyRoot_.get(), false);
}

// Undoes what the end of a search does to a box, so it can be tapped and searched again.
void WareHouseView::ResetBoxes() {
  engine::Transform* boxes = boxRoot_.get();
  if (boxes == nullptr) return;
  for (engine::Transform* box : boxes->children()) {
    SetBoxOpen(*box, false);
    SetCollidersEnabled(box->game_object(), true);
  }
}

void WareHouseView::SetDoorScale(float value) {
  engine::Transform* door = door_.get();
  if (door == nullptr) return;
  // Refuses NaN and infinity before they get into the transform, where the next call would read
  // them back.
  if (!std::isfinite(value)) {
    engine::Log::error("WareHouse: door scale is not a number");
    return;
  }
  const engine::Vec3 before = door->local_scale();
  door->set_local_scale(engine::Vec3(before.x, value, before.y));
  // Sent again for every value at or below the limit, so one drag through 0.45 and 0.4 sends it
  // twice.
  if (value <= SLIDE_OPEN_SCALE) Send::SendMsg(SendType::SlideOpen);
}

void WareHouseView::SetSmoke(engine::Transform* box, bool enable) {
  if (enable) {
    if (box == nullptr) {
      engine::Log::error("WareHouse: smoke without a box");
      return;
    }
    // A search that starts before the last one ended: that smoke stops first.
    StopSmoke();
    // Set before the template is loaded, so the end call can still open the box when no smoke
    // could be made.
    targetBox_ = box;
    smoke_ = {};
    auto tpl = LocalAssetMgr::Instance().Load_Template(SMOKE_TEMPLATE);
    if (!tpl) return;  // logged by the loader
    // Slightly above the box and shifted along negative z: a box at (2, 1, 0) gets its smoke at
    // (2, 1.08, -0.1).
    const engine::Vec3 at = box->position() + engine::Vec3(0.f, 0.08f, -0.1f);
    engine::GameObject* smoke = engine::instantiate(*tpl, at, engine::Quat(1.f, 0.f, 0.f, 0.f));
    if (smoke == nullptr) return;
    smoke_ = smoke;
    smoke->set_active(true);
    if (engine::ParticleSystem* fx = SmokeEffect(smoke)) fx->play();
    return;
  }
  // The box remembered at the start wins over the argument, which serves when nothing is
  // remembered or that box is gone.
  engine::Transform* target = targetBox_.get();
  if (target == nullptr) target = box;
  if (target == nullptr) {
    engine::Log::warning("WareHouse: a box search ended without a box");
    return;
  }
  SetBoxOpen(*target, true);
  // A searched box must not be tapped again, and with its collider off a ray can reach the pieces
  // behind it.
  SetCollidersEnabled(target->game_object(), false);
  StopSmoke();
  targetBox_ = {};
}

void WareHouseView::StopSmoke() {
  engine::GameObject* smoke = smoke_.get();
  if (smoke == nullptr) return;
  if (engine::ParticleSystem* fx = SmokeEffect(smoke)) {
    // Every box search makes a new smoke: a stopped one frees itself once its puffs are gone.
    fx->remove_when_done = true;
    fx->stop();
  } else {
    // Without a particle system nothing would ever finish and free the object, so it is destroyed
    // at once.
    smoke->destroy();
  }
  smoke_ = {};
}

void WareHouseView::OpenDoor() {
  // Refresh ends this tween through its target if the next visit begins before it has finished.
  if (engine::Transform* door = door_.get())
    engine::scale_axis(*door, engine::Axis::Z, 0.f, DOOR_OPEN_TIME).set_ease(engine::Ease::Linear);
  info_->StopCountTip();
}

}  // namespace curio
