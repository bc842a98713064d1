// The tutorial's steps by name. The saved "GUIDE_INDEX" holds the step's integer, so the
// numbers never change; what each step shows lives in guide_steps.h.
#pragma once

namespace curio {

enum class GuideStep : int {
  DriveCar = 0,          // tap the car's drive button
  FirstSquare = 1,       // search the first map square
  PickPieces = 2,        // open the warehouse door, pick up the target's pieces
  FinishSearch = 3,      // tap the search window's finish button
  RepairTable = 4,       // go back to the museum and tap the first repair table
  PlacePiece = 5,        // drag pieces into place until the repair is done
  MainHall = 6,          // tap the main hall
  BuyFirstRoom = 7,      // buy the first room in the areas window
  FirstRoom = 8,         // tap the first room
  PressBagCopy = 9,      // press on a copy in the exhibition window's bag
  DropCopy = 10,         // release the dragged copy on a stand
  CloseExhibition = 11,  // close the exhibition window
  TicketLine = 12,       // tap the ticket line
  CloseLine = 13,        // close the line window (the camera is free from here on)
  SellRoom = 14,         // tap the sell room
  EnterSell = 15,        // the sell room opens
  Done = 16,             // tutorial finished
};

inline constexpr int kGuideStepCount = static_cast<int>(GuideStep::Done) + 1;

constexpr int ToInt(GuideStep s) { return static_cast<int>(s); }
// The step after s (Done stays Done).
constexpr GuideStep Next(GuideStep s) {
  return s == GuideStep::Done ? s : static_cast<GuideStep>(ToInt(s) + 1);
}
// The step a saved index stands for: below 0 is DriveCar, above Done is Done.
constexpr GuideStep GuideStepFromIndex(int index) {
  if (index <= 0) return GuideStep::DriveCar;
  if (index >= kGuideStepCount) return GuideStep::Done;
  return static_cast<GuideStep>(index);
}
// "DriveCar", ... for logs and tests; "?" outside the enum.
const char* GuideStepName(GuideStep s);

}  // namespace curio
