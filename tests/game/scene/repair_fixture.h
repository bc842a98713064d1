// A repair on the shipped world and windows: the tea bowl's pieces held, its table tapped in the
// museum and the Repair mode entered through the camera, which opens the repair window and sets
// up the repair table. Pieces are placed by moving them onto their silhouette and asking the
// table, as the camera's drag does on every frame.
#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "game/model/item_info.h"
#include "game/model/item_mgr.h"
#include "game/scene/repair_table_view.h"
#include "game/ui/hud_components.h"
#include "game/ui/repair_window.h"
#include "game/ui/ui_root_two_d.h"
#include "tests/game/scene/world_fixture.h"

namespace curio::testing {

class RepairTest : public WorldTest {
 protected:
  // held[i]: pieces of slot i of the tea bowl the player holds.
  void StartRepair(int guide, const std::vector<int>& held) {
    RegisterHudComponents();
    Start(guide);
    UIRootTwoD::Create();
    tea_ = ItemMgr::Instance().GetInfoByName("TeaBowl");
    ASSERT_NE(tea_, nullptr);
    for (std::size_t slot = 0; slot < held.size(); ++slot)
      for (int k = 0; k < held[slot]; ++k) tea_->AddPiece(true, static_cast<int>(slot));
    Send::SendMsg(SendType::RefreshRepair);
    engine::Transform* table = Find("World/RepairRoom/TableRoot")->transform().child(0);
    ASSERT_NE(table, nullptr);
    TapInMuseum(table->game_object());
    ASSERT_EQ(BattleMgr::Instance().State(), BattleState::Repair);
    Send::SendMsg(SendType::ChangeCameraMode);
    Frame();
  }

  static RepairTableView& Table() { return *WorldViewMgr::Instance().worldView()->repairTableView(); }
  static RepairWindow& Window() { return *RepairWindow::Instance(); }

  // Takes piece n (1-based) as a press on its entry does; the piece in hand.
  engine::GameObject* Take(int n) {
    Window().itemList()[static_cast<std::size_t>(n - 1)]->OnStartMove();
    return Table().offsetTarget();
  }
  // Puts the piece in hand at offset from its place, then the drag frame's check.
  void DragTo(engine::GameObject* piece, engine::Vec3 offset = engine::Vec3(0.f)) {
    piece->transform().set_position(Table().offsetPiece()->position() + offset);
    Table().CheckDis(piece);
  }
  void Place(int n) { DragTo(Take(n)); }

  ItemInfo* tea_ = nullptr;
};

}  // namespace curio::testing
