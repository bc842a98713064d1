/*
 * Lays out the repair room: dotted squares mark the places, and a pooled show table stands on the
 * place of each item that qualifies. The squares are made once, in the constructor, while
 * RefreshShowTable can run again and adds only tables that are still absent. showTableList_ is the
 * record of tables already set up, and it is searched both to avoid duplicates and to switch
 * effects.
 */
#include "game/scene/repair_room_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/render_components.h"
#include "engine/scene/transform.h"
#include "game/data/ref_item.h"
#include "game/frame/local_asset_mgr.h"
#include "game/frame/object_pool.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/scene/scene_find.h"
#include "game/scene/show_table.h"

namespace curio {
namespace {

// Dotted square i: a 5 x 5 grid 0.5 apart, x from -1 to 1, z from 1.75 down to -0.25.
engine::Vec3 DotPosition(int i) {
  // Square 7 is column 2 of row 1, so x = 0 and z = 1.25.
  return {-1.f + static_cast<float>(i % 5) * 0.5f, 0.002f, 1.75f - static_cast<float>(i / 5) * 0.5f};
}

}  // namespace

RepairRoomView::RepairRoomView(engine::GameObject& itemGO) : itemGO_(&itemGO) {
  pointRoot_ = FindChildLogged(itemGO.transform(), "PointRoot");
  tableRoot_ = FindChildLogged(itemGO.transform(), "TableRoot");
  if (engine::Transform* points = pointRoot_.get()) {
    if (auto dot = LocalAssetMgr::Instance().Load_Template("DotLineSquare")) {
      for (int i = 0; i < MAX_REPAIR_COUNT; ++i) {
        if (engine::GameObject* square = engine::instantiate(*dot, points))
          square->transform().set_local_position(DotPosition(i));
      }
    }
  }
  RefreshShowTable();
}

void RepairRoomView::SetEnable(bool enable) {
  if (engine::GameObject* go = itemGO_.get()) go->set_active(enable);
}

void RepairRoomView::RefreshShowTable() {
  engine::Transform* tables = tableRoot_.get();
  if (!tables) return;
  const auto& items = ItemMgr::Instance().infoList();
  // An item's place is its position k in the whole item list, not its rank among the items shown.
  // An item that can't show a table therefore leaves its place empty, and the later ones don't
  // move up.
  for (std::size_t k = 0; k < items.size(); ++k) {
    ItemInfo* item = items[k].get();
    if (!item->ItemCanShowTable() || CheckShowTableList(item)) continue;
    if (k >= static_cast<std::size_t>(MAX_REPAIR_COUNT)) {
      engine::Log::error("RepairRoomView: no table place for item " + std::to_string(item->Index()));
      continue;
    }
    engine::GameObject* go = ObjectPool::Instance().Get("ShowTable", tables, false);
    if (!go) continue;
    // Position, rotation, data and picture are all set here, because a pooled table may still
    // carry those of an earlier use. For the same reason the component is added only if absent.
    go->transform().set_local_position(DotPosition(static_cast<int>(k)));
    go->transform().set_local_euler_angles(engine::Vec3(0.f));
    ShowTable& table = go->get_or_add_component<ShowTable>();
    table.SetData(item, item->CheckCanFix());
    if (engine::Transform* picture = go->transform().find("Map/imgItem")) {
      if (auto* sprite = picture->game_object().get_component<engine::SpriteRenderer>())
        sprite->sprite = std::to_string(item->refItem().Index);
    }
    showTableList_.emplace_back(&table);
  }
  // Runs over the older tables too, so an item that has become fixable, or has stopped being so,
  // gets the right effect without a new table.
  for (const auto& ref : showTableList_)
    if (ShowTable* table = ref.get()) table->EnableFX(table->GetInfo() && table->GetInfo()->CheckCanFix());
}

// References that no longer resolve are passed over, so an item whose table is gone counts as
// having none and gets a new one at the next refresh.
bool RepairRoomView::CheckShowTableList(const ItemInfo* info) const {
  for (const auto& ref : showTableList_)
    if (const ShowTable* table = ref.get(); table && table->CheckInfo(info)) return true;
  return false;
}

// First means first child under the table root, which need not belong to the first item in the
// list.
engine::Transform* RepairRoomView::GetFirstTable() const {
  engine::Transform* root = tableRoot_.get();
  return root ? root->child(0) : nullptr;
}

// Lasts until the next RefreshShowTable, which sets the effect again from CheckCanFix.
void RepairRoomView::CloseTableFX(ItemInfo* info) {
  for (const auto& ref : showTableList_)
    if (ShowTable* table = ref.get(); table && table->CheckInfo(info)) table->EnableFX(false);
}

}  // namespace curio
