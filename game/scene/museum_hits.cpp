/*
 * Dispatches one tap by the tag of the object hit, and ends the tutorial step that was waiting for
 * that tap. Repair tables and the sell room switch the battle state at once, and the ticket line
 * opens its window at once. The main hall and rooms take camera control away, start a flight and
 * open their window from its callback, so the callback has to run for control to come back.
 */
#include "game/scene/museum_hits.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/frame/send.h"
#include "game/model/battle_mgr.h"
#include "game/model/item_mgr.h"
#include "game/scene/camera_mgr.h"
#include "game/scene/show_table.h"
#include "game/scene/world_view_mgr.h"
#include "game/ui/dialog_window.h"
#include "game/ui/window_mgr.h"

namespace curio {

void MuseumHits::Check(engine::GameObject* hit) {
  if (hit == nullptr) return;
  BattleMgr& battle = BattleMgr::Instance();
  WorldViewMgr& world = WorldViewMgr::Instance();
  WindowMgr& windows = WindowMgr::Instance();
  CameraRig& rig = cam_.cameraRig();
  const std::string& tag = hit->tag();
  if (tag == "ShowTable") {
    ShowTable* table = hit->get_component_in_parent<ShowTable>();
    if (table == nullptr || table->GetInfo() == nullptr) {
      engine::Log::error("CameraMgr: repair table " + hit->name() + " holds no item");
      return;
    }
    // Stored before the switch, so the repair mode already finds the new item in offsetInfo(). A
    // table without an item returns earlier and leaves the previous item and the mode as they
    // were.
    offsetInfo_ = table->GetInfo();
    battle.SwitchState(BattleState::Repair);
  } else if (tag == "MainRoom") {
    if (battle.AdvanceGuideFrom(GuideStep::MainHall)) world.DisableGuide();
    rig.canCtrl = false;
    // The callback captures this, so the object must outlive the flight.
    rig.FlyTo(hit->transform().position(), cam_.OffsetWithUI(), 0.25f, [this] {
      cam_.cameraRig().canCtrl = true;
      WindowMgr::Instance().OpenWindow("ShowMainWindow");
    });
  } else if (tag == "Room") {
    // Returns before the tutorial step is touched, so an ignored tap doesn't use the step up.
    if (windows.GetOpenCountWithoutDialog() > 1) return;
    engine::Transform* room = hit->transform().parent();
    const int sibling = room ? room->sibling_index() : 0;
    if (battle.AdvanceGuideFrom(GuideStep::FirstRoom)) {
      world.DisableGuide();
      // The merge hint of the first copies, or no dialog.
      if (battle.FirstMix() && ItemMgr::Instance().CheckSame(sibling + 1))
        Send::SendMsg(SendType::SetDesc, {GuideRow(GuideStep::PressBagCopy).entryDialog});
      else
        windows.CloseWindow(DialogWindow::kWindowName);
    }
    rig.canCtrl = false;
    // The third room has sibling index 2, which gives area id 103, while CheckSame above gets 3.
    // The id is a member because the callback reads it on landing, after this call has returned.
    tappedRoom_ = sibling + 101;
    rig.FlyTo(hit->transform().position(), cam_.OffsetWithUI(), 0.25f, [this] {
      cam_.cameraRig().canCtrl = true;
      WindowMgr::Instance().OpenWindow("ShowRoomWindow");
      Send::SendMsg(SendType::SetShowRoom, {tappedRoom_});
    });
  } else if (tag == "SellRoom") {
    battle.SwitchState(BattleState::Sell);
    if (battle.AdvanceGuideFrom(GuideStep::SellRoom)) windows.CloseWindow(DialogWindow::kWindowName);
  } else if (tag == "Line") {
    if (battle.AdvanceGuideFrom(GuideStep::TicketLine)) {
      world.DisableGuide();
      windows.CloseWindow(DialogWindow::kWindowName);
    }
    windows.OpenWindow("LineWindow");
  }
}

}  // namespace curio
