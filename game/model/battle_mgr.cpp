// Play mode switches, tutorial progress and the shop window's screen factor.
#include "game/model/battle_mgr.h"

#include <fmt/format.h>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "game/data/local_save.h"
#include "game/economy/economy_hooks.h"
#include "game/frame/send.h"
#include "game/model/model_hooks.h"

namespace curio {

void BattleMgr::Init() {
  m_guideIndex = LocalSave::GetIntIn(GUIDE_INDEX, 0, 0, LAST_GUIDE_INDEX);
  m_firstMix = LocalSave::GetBool(FIRST_MIX, true);
  m_canGuideShop = LocalSave::GetBool(GUIDE_SHOP, false);
  ResetGuideIndex();
  InitResolutionRatio(engine::Input::screen_width(), engine::Input::screen_height());
  // The fly-reward clock of the economy shows the reward only in the museum.
  GetEconomyHooks().in_museum = [] { return BattleMgr::Instance().State() == BattleState::Show; };
}

void BattleMgr::SetGuideIndex(int value) {
  m_guideIndex = value;
  LocalSave::SetInt(GUIDE_INDEX, value);
  if (auto lock = GetModelHooks().set_camera_guide_lock) lock(GuideRow(GuideStepFromIndex(value)).panLocked);
}

bool BattleMgr::AdvanceGuideFrom(GuideStep s) {
  if (!AtGuide(s)) return false;
  SetGuideIndex(m_guideIndex + 1);
  return true;
}

void BattleMgr::SetFirstMix(bool value) {
  m_firstMix = value;
  LocalSave::SetBool(FIRST_MIX, value);
}

void BattleMgr::SetCanGuideShop(bool value) {
  m_canGuideShop = value;
  LocalSave::SetBool(GUIDE_SHOP, value);
}

void BattleMgr::SwitchState(BattleState state) {
  lastState_ = State_;
  State_ = state;
  if (auto input = GetModelHooks().set_camera_input) input(false);
  Send::SendMsg(SendType::ChangeMode, {Arg(true)});
}

bool BattleMgr::CheckCameraCanMove() const {
  return State_ == BattleState::Show || State_ == BattleState::Map;
}

void BattleMgr::StartBattle() {
  battleStarted_ = true;
  Send::SendMsg(SendType::StartBattle);
}

void BattleMgr::Reset() { Send::SendMsg(SendType::TotalReset); }

int BattleMgr::StageStart(int savedIndex) {
  if (savedIndex >= kGuideStepCount) return savedIndex;
  return ToInt(GuideRow(GuideStepFromIndex(savedIndex)).restartAt);
}

void BattleMgr::ResetGuideIndex() {
  // A negative saved index is no stage of the tutorial: start it over.
  if (m_guideIndex < 0) engine::Log::error(fmt::format("BattleMgr: bad guide index {}", m_guideIndex));
  SetGuideIndex(StageStart(m_guideIndex));
}

float BattleMgr::ScreenMulFor(int width, int height) {
  if (width <= 0 || height <= 0) return 1.f;  // no screen yet (headless before set_screen)
  const float a = static_cast<float>(width) / static_cast<float>(height);
  if (a > 0.56f) return 1.f;
  // 0.46 < a <= 0.56 scales the shop by 1.5. Narrower screens keep that same 1.5: the
  // layout is 750 units wide whatever the height, so the window that fits at 0.46 still
  // fits across, and the taller screen only adds room above and below it.
  return 1.5f;
}

void BattleMgr::InitResolutionRatio(int width, int height) { screenMul_ = ScreenMulFor(width, height); }

}  // namespace curio
