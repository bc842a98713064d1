// The tutorial table: what every step shows and locks, one row per step (guide_steps.cpp).
//
// The code that detects the event which ends a step stays where the event happens and names
// the step (`battle.AdvanceGuideFrom(GuideStep::RepairTable)`); everything a step shows is
// read from here. The model cannot see the scene, so targets are names: the scene resolves
// a GuideTarget (WorldView::PointerTarget / CameraTarget), the HUD resolves a HandTarget
// through the targets the windows install (game/ui/hud_hand_targets.h).
#pragma once

#include <span>

#include "game/model/guide_step.h"

namespace curio {

// Scene objects the world pointer and the camera go to.
enum class GuideTarget {
  None,
  CarButton,        // the car's drive button
  FirstSquare,      // the first map square
  WarehousePieces,  // the target's pieces in the warehouse, visited one by one (a tour)
  RepairTable,      // the first repair table
  MainHall,         // the main hall
  FirstRoom,        // room 0
  TicketLine,       // the ticket line
  SellRoom,         // the sell room
};

// What the HUD hand does at its target.
enum class HandGesture {
  None,     // no hand at this step
  Point,    // rests on the target at the target's own depth (search window buttons)
  Tap,      // taps on the target
  Slide,    // slides from the target towards the middle of the screen, repeatedly
  SlideTo,  // slides from the target to a second target, repeatedly
};

// Where the HUD hand goes; the window that owns the control installs it.
enum class HandTarget {
  None,
  WarehouseDoor,     // the HUD's own door swipe (no window installs it)
  FinishButton,      // search window
  BackButton,        // search window, check panel
  RepairFirstPiece,  // repair window
  RepairFirstPlace,  // repair window: where the first piece goes on the repair table
  AreasFirstBuy,     // areas window, the first area's buy button
  BagFirstCopy,      // exhibition window, the first copy in the bag
  FirstStand,        // exhibition window, the first stand
  ExhibitionClose,   // exhibition window, its close button
  Count,
};

// Buttons that do nothing at a step.
enum class GuideLock : unsigned {
  None = 0,
  SearchAgain = 1u << 0,  // search window: search again
  CheckClose = 1u << 1,   // search window: close the check panel
  CarButton = 1u << 2,    // the car's drive button
  RepairClose = 1u << 3,  // repair window: close
  AreasClose = 1u << 4,   // areas window: close
};
constexpr GuideLock operator|(GuideLock a, GuideLock b) {
  return static_cast<GuideLock>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(GuideLock set, GuideLock one) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

// When a part of a row applies.
enum class GuideCondition {
  Always,
  CanGuideShop,   // BattleMgr::CanGuideShop (the sell part is unlocked)
  HoldsSundries,  // SundriesMgr::CheckNotZero
};
bool GuideConditionHolds(GuideCondition c);

inline constexpr int kNoDialog = -1;

struct GuideStepRow {
  GuideStep step;
  // World pointer placed whenever the world refreshes the pointer, and the dialog text shown
  // with it; with pointerWhen false the pointer hides and no dialog opens. A tour target
  // (WarehousePieces) is placed by the tour, which opens `dialog` at its first visit.
  GuideTarget pointer = GuideTarget::None;
  GuideCondition pointerWhen = GuideCondition::Always;
  int dialog = kNoDialog;
  // A dialog text the step's entry event opens instead (FirstRoom -> PressBagCopy with the
  // merge hint; CloseLine -> SellRoom without the sell part; EnterSell -> Done).
  int entryDialog = kNoDialog;
  // HUD hand, shown on SetGuide [true] at this step.
  HandGesture hand = HandGesture::None;
  HandTarget handAt = HandTarget::None;
  HandTarget handTo = HandTarget::None;  // SlideTo only
  // Camera at start-up when the game resumes at this step (the offset keeps the room clear
  // of the HUD when startWithUi).
  GuideTarget startPose = GuideTarget::None;
  bool startWithUi = false;
  GuideCondition startWhen = GuideCondition::Always;
  // Camera glide on every return to the museum at this step.
  GuideTarget museumGlide = GuideTarget::None;
  float glideSeconds = 0.f;
  bool glideLocksInput = false;
  GuideCondition glideWhen = GuideCondition::Always;
  // Panning locked (the camera's tutorial lock) and buttons that do nothing.
  bool panLocked = true;
  GuideLock locks = GuideLock::None;
  // Where a restart resumes: the beginning of the step's stage.
  GuideStep restartAt = GuideStep::DriveCar;
};

// All rows, in step order (row i is step i).
std::span<const GuideStepRow> GuideTable();
const GuideStepRow& GuideRow(GuideStep s);

// Texts the dialog shows outside the steps' own rows.
inline constexpr int kSecondSquareUnlockedText = 2;  // on unlocking map square 1

}  // namespace curio
