// Play mode, the mode before it, the saved tutorial progress (guide index and two flags) and
// the shop window's screen factor.
#pragma once

#include "game/frame/singleton.h"
#include "game/model/battle_state.h"
#include "game/model/guide_step.h"
#include "game/model/guide_steps.h"

namespace curio {

class BattleMgr : public Singleton<BattleMgr> {
 public:
  // The first step with panning free; the table's panLocked agrees (tested).
  static constexpr int MAX_GUIDE_INDEX = ToInt(GuideStep::CloseLine);
  static constexpr int LAST_GUIDE_INDEX = ToInt(GuideStep::Done);  // the tutorial's steps are 0 to 16
  static constexpr const char* GUIDE_INDEX = "GUIDE_INDEX";
  static constexpr const char* FIRST_MIX = "FIRST_MIX";
  static constexpr const char* GUIDE_SHOP = "GUIDE_SHOP";

  // Reads the saved values, falls back to the start of the stage (written back), computes
  // screenMul from the screen size, installs the economy's museum-mode hook.
  void Init();
  void Clear() {}

  BattleState State() const { return State_; }
  BattleState lastState() const { return lastState_; }
  float screenMul() const { return screenMul_; }

  // The tutorial step as saved (an int: QA scripts and the save read it).
  int GuideIndex() const { return m_guideIndex; }
  // Stores, saves, then sets the camera's tutorial lock to the step's panLocked (locked
  // below CloseLine).
  void SetGuideIndex(int value);
  // The tutorial step by name (an index beyond the table reads as Done).
  GuideStep Guide() const { return GuideStepFromIndex(m_guideIndex); }
  bool AtGuide(GuideStep s) const { return m_guideIndex == ToInt(s); }
  void SetGuide(GuideStep s) { SetGuideIndex(ToInt(s)); }
  // The event that ends step s: at s, moves to the next step and answers true; at any other
  // step does nothing and answers false.
  bool AdvanceGuideFrom(GuideStep s);
  // What the current step shows and locks (guide_steps.cpp).
  const GuideStepRow& GuideRowNow() const { return GuideRow(Guide()); }
  // The button does nothing at the current step.
  bool GuideLocked(GuideLock lock) const { return Has(GuideRowNow().locks, lock); }
  bool FirstMix() const { return m_firstMix; }
  void SetFirstMix(bool value);
  bool CanGuideShop() const { return m_canGuideShop; }
  void SetCanGuideShop(bool value);

  // lastState = State, State = state; camera input off; ChangeMode [true]. No same-mode test.
  void SwitchState(BattleState state);
  bool CheckCameraCanMove() const;
  void StartBattle();  // started flag, StartBattle (template path; unused by the museum)
  void Reset();        // TotalReset
  bool battleStarted() const { return battleStarted_; }

  // Start-of-stage index for a saved one, from the table's restartAt (0-3 -> 0, 4-5 -> 4,
  // 6-7 -> 6, 8-11 -> 8, else the same; an index beyond the table stays as it is).
  static int StageStart(int savedIndex);
  void ResetGuideIndex();
  // Screen factor for a width/height in pixels.
  static float ScreenMulFor(int width, int height);
  void InitResolutionRatio(int width, int height);

 private:
  BattleState State_ = BattleState::Show;
  BattleState lastState_ = BattleState::Show;
  float screenMul_ = 0.f;
  int m_guideIndex = 0;
  bool m_firstMix = true;
  bool m_canGuideShop = false;
  bool battleStarted_ = false;
};

}  // namespace curio
