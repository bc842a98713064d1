// Play mode, the mode before it, the saved tutorial progress (guide index and two flags) and
// the shop window's screen factor.
#pragma once

#include "game/frame/singleton.h"
#include "game/model/battle_state.h"

namespace curio {

class BattleMgr : public Singleton<BattleMgr> {
 public:
  static constexpr int MAX_GUIDE_INDEX = 13;
  static constexpr int LAST_GUIDE_INDEX = 16;  // the tutorial's steps are 0 to 16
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

  int GuideIndex() const { return m_guideIndex; }
  // Stores, saves, then sets the camera's tutorial lock to (value < 13).
  void SetGuideIndex(int value);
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

  // Start-of-stage index for a saved one: 0-3 -> 0, 4-5 -> 4, 6-7 -> 6, 8-11 -> 8, else same.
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
