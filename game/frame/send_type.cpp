/*
 * Turns a bus message kind into the spelling of its enumerator. The bus itself has no need of this
 * text: it finds handlers by the enum value. The one function is a plain switch without state, so
 * it can be called at any time, also from inside a delivery. A kind without a case still yields
 * text, the fallback at the end.
 */
#include "game/frame/send_type.h"

namespace curio {

// The result points to a string literal, so it lasts as long as the program and must not be freed
// or written to. It is never null and can go straight into a formatted line.
const char* SendTypeName(SendType type) {
  // There is no default label, so a compiler that checks enum switches can point out an enumerator
  // added without a case. Two enumerators of equal value would not compile here, since case values
  // must differ.
  switch (type) {
    case SendType::TimeUpdate: return "TimeUpdate";
    case SendType::LoadingProgress: return "LoadingProgress";
    case SendType::SignChane: return "SignChane";
    case SendType::GradeChange: return "GradeChange";
    case SendType::ExpChange: return "ExpChange";
    case SendType::GoldChange: return "GoldChange";
    case SendType::ScoreChange: return "ScoreChange";
    case SendType::RoleChange: return "RoleChange";
    case SendType::SignDayChange: return "SignDayChange";
    case SendType::TryUnLockItem: return "TryUnLockItem";
    case SendType::UnLockItemSuccess: return "UnLockItemSuccess";
    case SendType::UseItemChange: return "UseItemChange";
    case SendType::TaskComplete: return "TaskComplete";
    case SendType::TaskValueChange: return "TaskValueChange";
    case SendType::StartBattle: return "StartBattle";
    case SendType::TotalReset: return "TotalReset";
    case SendType::OnCtrlDown: return "OnCtrlDown";
    case SendType::OnCtrlDrag: return "OnCtrlDrag";
    case SendType::OnCtrlUp: return "OnCtrlUp";
    // AreaMgr answers this kind by writing every room's show list again.
    case SendType::SaveGame: return "SaveGame";
    case SendType::HideFlyReward: return "HideFlyReward";
    case SendType::ShowFlyReward: return "ShowFlyReward";
    case SendType::TotalBoostMulChange: return "TotalBoostMulChange";
    case SendType::OfflineTimeGain: return "OfflineTimeGain";
    case SendType::OpenBoost: return "OpenBoost";
    case SendType::ShowFlyCoin: return "ShowFlyCoin";
    // BattleMgr::SwitchState sends this after both mode fields are set, so a handler that asks for
    // State() reads the new mode.
    case SendType::ChangeMode: return "ChangeMode";
    case SendType::CloseBlack: return "CloseBlack";
    case SendType::ChangeCameraMode: return "ChangeCameraMode";
    case SendType::RefreshMap: return "RefreshMap";
    case SendType::RefreshWareHouse: return "RefreshWareHouse";
    case SendType::SetWareHouse: return "SetWareHouse";
    case SendType::SetSearch: return "SetSearch";
    case SendType::EnablePiece: return "EnablePiece";
    case SendType::GetSundries: return "GetSundries";
    case SendType::SetMagnifier: return "SetMagnifier";
    case SendType::SetSearchRate: return "SetSearchRate";
    case SendType::RefreshRepair: return "RefreshRepair";
    case SendType::StartCount: return "StartCount";
    case SendType::AddMagnifier: return "AddMagnifier";
    case SendType::SetRepair: return "SetRepair";
    case SendType::FinishSetPiece: return "FinishSetPiece";
    case SendType::CheckPos: return "CheckPos";
    case SendType::EnableTips: return "EnableTips";
    // A room purchase raises this with the room's list position, 0 for area 101, not with its
    // Index.
    case SendType::UnlockRefreshArea: return "UnlockRefreshArea";
    // Separate from the custom event of the same text that TryBuy reports; on the bus, that
    // purchase raises UnlockRefreshArea.
    case SendType::UnlockRoom: return "UnlockRoom";
    case SendType::SetShowRoom: return "SetShowRoom";
    case SendType::RefreshBeg: return "RefreshBeg";
    case SendType::RefreshShow: return "RefreshShow";
    case SendType::UpgradeRefreshArea: return "UpgradeRefreshArea";
    case SendType::SelectSundries: return "SelectSundries";
    case SendType::UpgradeLine: return "UpgradeLine";
    case SendType::RefreshLine: return "RefreshLine";
    case SendType::ShowItemChange: return "ShowItemChange";
    case SendType::OffetGoldChange: return "OffetGoldChange";
    case SendType::RefreshLineWindow: return "RefreshLineWindow";
    case SendType::RefreshTime: return "RefreshTime";
    case SendType::SetGuide: return "SetGuide";
    case SendType::RefreshGuide: return "RefreshGuide";
    case SendType::OpenAutoCollect: return "OpenAutoCollect";
    case SendType::ResetIncomeTimer: return "ResetIncomeTimer";
    case SendType::SetDesc: return "SetDesc";
    case SendType::CloseTableFX: return "CloseTableFX";
    case SendType::RefreshShopUI: return "RefreshShopUI";
    case SendType::RefreshSellDic: return "RefreshSellDic";
    case SendType::RefreshPrice: return "RefreshPrice";
    case SendType::SetCameraToSell: return "SetCameraToSell";
    case SendType::OpenDoor: return "OpenDoor";
    case SendType::UsePiece: return "UsePiece";
    case SendType::SetCameraToCar: return "SetCameraToCar";
    case SendType::EnableBtnCar: return "EnableBtnCar";
    case SendType::TryDisable: return "TryDisable";
    case SendType::ChangePage: return "ChangePage";
    case SendType::RefreshIncome: return "RefreshIncome";
    case SendType::RefreshSellEnable: return "RefreshSellEnable";
    case SendType::ResetPrice: return "ResetPrice";
    case SendType::SetDoorScale: return "SetDoorScale";
    case SendType::SlideOpen: return "SlideOpen";
    case SendType::ClearPiece: return "ClearPiece";
    case SendType::SearchAgain: return "SearchAgain";
    case SendType::EnableDoorTip: return "EnableDoorTip";
    case SendType::DisableFlyReword: return "DisableFlyReword";
    case SendType::SetRepairPiece: return "SetRepairPiece";
    case SendType::EnableCountDown: return "EnableCountDown";
    case SendType::RefreshCountDown: return "RefreshCountDown";
    // UnlockMap sends this without a payload, so a handler has to look at the rooms to learn which
    // one changed.
    case SendType::RefreshRoom: return "RefreshRoom";
    case SendType::ShowRate: return "ShowRate";
    case SendType::AddPrice: return "AddPrice";
    case SendType::OnSellClick: return "OnSellClick";
    case SendType::OnCancleClick: return "OnCancleClick";
  }
  // Reached when no case matches, for example for a number cast to SendType that names no
  // enumerator. Flowing off the end without a return would be undefined behaviour.
  return "?";
}

}  // namespace curio
