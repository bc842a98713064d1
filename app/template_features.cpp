/*
 * Brings up the start-up's display settings, music object, sounds and rating prompt. RateMgr::Init
 * registers the handler table; from then on a ShowRate message reaches OnShowRate, which puts the
 * search count to RateWindow. The display values are one static object, so a change made through
 * the returned reference is seen by later callers.
 */
#include "app/template_features.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/data/setting_info.h"
#include "game/frame/msg_handlers.h"
#include "game/ui/audio_mgr.h"
#include "game/ui/rate_window.h"

namespace curio {
namespace {

constexpr MsgHandler<RateMgr> kRateHandlers[] = {
    On<&RateMgr::OnShowRate>(SendType::ShowRate),
};

}  // namespace

DisplaySettingsValues& DisplaySettings() {
  static DisplaySettingsValues v;
  return v;
}

void SoundMgr::start() {
  // A second start finds the child and adds no other; without a current scene nothing is created.
  if (game_object().transform().find("musicBg") != nullptr) return;
  if (engine::Scene* scene = engine::Scene::current()) scene->create("musicBg", &game_object().transform());
}

void SettingsMgr::Init() {
  SettingInfo::Instance().Init();
  // Rendering the sounds took a third of the start-up: GameApp renders them one a frame once
  // the first frame is on screen.
  AudioMgr::Instance().Init(AudioMgr::Render::Later);
}

void RateMgr::Init() { RegisterHandlers(kRateHandlers, this); }

void RateMgr::OnShowRate(Payload objs) {
  const int searches = PayloadGet<int>(objs, 1);
  // A refused Ask returns here, so prompts_ counts only accepted ones.
  if (!RateWindow::Ask(searches)) return;
  ++prompts_;
  engine::Log::info(fmt::format("RateMgr: rating prompt ({}, searches of the first square: {})",
                                PayloadGet<int>(objs, 0), searches));
}

}  // namespace curio
