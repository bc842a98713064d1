// The tutorial table. Read top to bottom: one row per step, in the order the player meets
// them. A field left out keeps its default from GuideStepRow (nothing shown, panning locked,
// nothing else locked). Adding a step: game/model/README.md.
#include "game/model/guide_steps.h"

#include "engine/core/log.h"
#include "game/model/battle_mgr.h"
#include "game/model/sundries_mgr.h"

namespace curio {
namespace {

using enum GuideStep;
using G = GuideTarget;
using H = HandGesture;
using T = HandTarget;
using L = GuideLock;
using C = GuideCondition;

constexpr GuideStepRow kRows[] = {
    // Museum -> map -> warehouse: the first search.
    {.step = DriveCar, .pointer = G::CarButton, .dialog = 0, .restartAt = DriveCar},
    {.step = FirstSquare, .pointer = G::FirstSquare, .dialog = 1, .restartAt = DriveCar},
    {.step = PickPieces,
     .pointer = G::WarehousePieces,  // the tour starts when the door opens
     .dialog = 3,
     .hand = H::Slide,
     .handAt = T::WarehouseDoor,  // shown once the camera has arrived in the warehouse
     .restartAt = DriveCar},
    {.step = FinishSearch, .hand = H::Point, .handAt = T::FinishButton, .restartAt = DriveCar},

    // Back in the museum: the first repair.
    {.step = RepairTable,
     .pointer = G::RepairTable,
     .dialog = 4,
     .hand = H::Point,
     .handAt = T::BackButton,  // after the finish animation, still in the warehouse
     // Framed at start and on the way back from the warehouse: from the default pose the
     // table sat under the gold badge with its pointer cut by the top edge.
     .startPose = G::RepairTable,
     .startWithUi = true,
     .museumGlide = G::RepairTable,
     .glideSeconds = 0.25f,
     .locks = L::SearchAgain | L::CheckClose | L::CarButton,
     .restartAt = RepairTable},
    {.step = PlacePiece,
     .hand = H::SlideTo,
     .handAt = T::RepairFirstPiece,
     .handTo = T::RepairFirstPlace,
     .locks = L::RepairClose,
     .restartAt = RepairTable},

    // The main hall and the first room.
    {.step = MainHall,
     .pointer = G::MainHall,
     .startPose = G::MainHall,
     .museumGlide = G::MainHall,
     .glideSeconds = 0.25f,
     .restartAt = MainHall},
    {.step = BuyFirstRoom,
     .hand = H::Tap,
     .handAt = T::AreasFirstBuy,
     .locks = L::AreasClose,
     .restartAt = MainHall},

    // The first exhibition.
    {.step = FirstRoom,
     .pointer = G::FirstRoom,
     .dialog = 5,
     .startPose = G::FirstRoom,
     .restartAt = FirstRoom},
    {.step = PressBagCopy,
     .entryDialog = 6,  // when FirstMix and the room's merge hint holds; else the dialog closes
     .hand = H::SlideTo,
     .handAt = T::BagFirstCopy,
     .handTo = T::FirstStand,
     .restartAt = FirstRoom},
    {.step = DropCopy, .restartAt = FirstRoom},
    {.step = CloseExhibition, .hand = H::Tap, .handAt = T::ExhibitionClose, .restartAt = FirstRoom},

    // The ticket line; the camera is free from CloseLine on.
    {.step = TicketLine,
     .pointer = G::TicketLine,
     .dialog = 10,
     .startPose = G::TicketLine,
     .restartAt = TicketLine},
    {.step = CloseLine, .panLocked = false, .restartAt = CloseLine},

    // The sell room, once the player holds sundries from a search.
    {.step = SellRoom,
     .pointer = G::SellRoom,
     .pointerWhen = C::CanGuideShop,
     .dialog = 12,
     .entryDialog = 11,  // reached without the sell part unlocked
     .startPose = G::SellRoom,
     .startWithUi = true,
     .startWhen = C::HoldsSundries,
     .museumGlide = G::SellRoom,
     .glideSeconds = 0.5f,
     .glideLocksInput = true,
     .glideWhen = C::CanGuideShop,
     .panLocked = false,
     .restartAt = SellRoom},
    {.step = EnterSell, .panLocked = false, .restartAt = EnterSell},
    {.step = Done, .entryDialog = 13, .panLocked = false, .restartAt = Done},
};

static_assert(std::size(kRows) == kGuideStepCount, "one row per step");

constexpr bool RowsInStepOrder() {
  for (int i = 0; i < kGuideStepCount; ++i)
    if (ToInt(kRows[i].step) != i) return false;
  return true;
}
static_assert(RowsInStepOrder(), "row i describes step i");

}  // namespace

std::span<const GuideStepRow> GuideTable() { return kRows; }

const GuideStepRow& GuideRow(GuideStep s) { return kRows[ToInt(GuideStepFromIndex(ToInt(s)))]; }

bool GuideConditionHolds(GuideCondition c) {
  switch (c) {
    case GuideCondition::Always:
      return true;
    case GuideCondition::CanGuideShop:
      return BattleMgr::Instance().CanGuideShop();
    case GuideCondition::HoldsSundries:
      return SundriesMgr::Instance().CheckNotZero();
  }
  engine::Log::error("guide: unknown condition");
  return false;
}

const char* GuideStepName(GuideStep s) {
  static constexpr const char* kNames[] = {
      "DriveCar",   "FirstSquare",  "PickPieces", "FinishSearch", "RepairTable", "PlacePiece",
      "MainHall",   "BuyFirstRoom", "FirstRoom",  "PressBagCopy", "DropCopy",    "CloseExhibition",
      "TicketLine", "CloseLine",    "SellRoom",   "EnterSell",    "Done"};
  static_assert(std::size(kNames) == kGuideStepCount);
  const int i = ToInt(s);
  return i >= 0 && i < kGuideStepCount ? kNames[i] : "?";
}

}  // namespace curio
