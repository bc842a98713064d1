// The framework's features outside the museum flow. Start-up initialises them in its fixed
// order; the museum reaches only the rating prompt. They keep no state of their own.
#pragma once

#include "engine/scene/component.h"
#include "game/frame/payload.h"
#include "game/frame/singleton.h"

namespace curio {

// Screen and frame settings the start-up asks of the platform.
struct DisplaySettingsValues {
  bool never_sleep = false;
  int vsync_count = 1;  // 0: no vertical sync
};
DisplaySettingsValues& DisplaySettings();

// Carries the background-music object; the museum flow plays no sound through it.
class SoundMgr : public engine::Behaviour {
 public:
  const char* type_name() const override { return "SoundMgr"; }

 protected:
  void start() override;
};

class ScoreMgr : public Singleton<ScoreMgr> {
 public:
  void Init() {}
};
class ShopMgr : public Singleton<ShopMgr> {
 public:
  void Init() {}
};
class TaskMgr : public Singleton<TaskMgr> {
 public:
  void Init() {}
};
class SignMgr : public Singleton<SignMgr> {
 public:
  void Init() {}
};
// The player's settings and the game's sounds, brought up at the template features' step.
class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  void Init();
};

// The rating prompt: asked for after the second search of the first map square, until the
// player rates or says never (RateWindow keeps the answer).
class RateMgr : public Singleton<RateMgr> {
 public:
  void Init();
  void OnShowRate(Payload objs);
  int prompts() const { return prompts_; }

 private:
  int prompts_ = 0;
};

}  // namespace curio
