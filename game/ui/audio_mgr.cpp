#include "game/ui/audio_mgr.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/ui/button.h"
#include "game/data/setting_info.h"
#include "game/frame/send.h"

namespace curio {
namespace {

constexpr const char* kNames[] = {"tap",         "coin",          "collect",       "box_search",
                                  "piece_found", "piece_snapped", "repair_reveal", "merge",
                                  "room_opened", "sale",          "tip",           "reward"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Sfx::Count));

bool FirstBool(Payload p) { return !p.empty() && PayloadGet<bool>(p, 0); }
bool ThirdBool(Payload p) { return p.size() > 2 && PayloadGet<bool>(p, 2); }
bool SomeCoins(Payload p) { return p.size() > 1 && PayloadGet<int>(p, 1) > 0; }

}  // namespace

const char* SfxName(Sfx s) {
  const auto i = static_cast<std::size_t>(s);
  return i < std::size(kNames) ? kNames[i] : "?";
}

const std::vector<AudioMgr::Hook>& AudioMgr::Hooks() {
  static const std::vector<Hook> kHooks = {
      {SendType::ShowFlyCoin, Sfx::Coin, &SomeCoins},             // gold flies into the counter
      {SendType::ResetIncomeTimer, Sfx::Collect, nullptr},        // the takings are collected
      {SendType::StartCount, Sfx::BoxSearch, &ThirdBool},         // a magnifier starts on a box
      {SendType::EnablePiece, Sfx::PieceFound, nullptr},          // a piece is picked up
      {SendType::FinishSetPiece, Sfx::PieceSnapped, &FirstBool},  // a piece lands in its place
      {SendType::CloseTableFX, Sfx::RepairReveal, nullptr},       // the repaired antique appears
      {SendType::RefreshBeg, Sfx::Merge, nullptr},                // two copies merged
      {SendType::UnlockRoom, Sfx::RoomOpened, nullptr},           // a room opens
      {SendType::ResetPrice, Sfx::Sale, nullptr},                 // a listing sold
      {SendType::EnableTips, Sfx::Tip, nullptr},                  // a tip pops up
      {SendType::OpenBoost, Sfx::Reward, nullptr},                // advert rewards
      {SendType::OpenAutoCollect, Sfx::Reward, nullptr},
      {SendType::AddMagnifier, Sfx::Reward, nullptr},
  };
  return kHooks;
}

AudioMgr::~AudioMgr() { Clear(); }

void AudioMgr::Init(Render render) {
  Clear();
  ids_.fill(engine::kNoSound);
  music_ = engine::kNoSound;
  renderSeconds_ = 0.0;
  Load();
  if (render == Render::Now)
    while (RenderNext()) {
    }
  handlers_.reserve(Hooks().size());  // the bus keeps their addresses
  for (const Hook& h : Hooks()) {
    handlers_.emplace_back([this, h](Payload p) {
      if (h.wants == nullptr || h.wants(p)) Play(h.sfx);
    });
    Send::RegisterMsg(h.type, BroadcastCallBack::Of(&handlers_.back()));
  }
  engine::Button::set_click_observer([this](engine::Button&) { Play(Sfx::Tap); });
  settingListener_ = SettingInfo::Instance().AddListener([this] { ApplySettings(); });
  ApplySettings();
  registered_ = true;
}

void AudioMgr::Clear() {
  if (!registered_) return;
  registered_ = false;
  for (std::size_t i = 0; i < handlers_.size(); ++i)
    Send::UnregisterMsg(Hooks()[i].type, BroadcastCallBack::Of(&handlers_[i]));
  handlers_.clear();
  engine::Button::set_click_observer(nullptr);
  if (SettingInfo::HasInstance()) SettingInfo::Instance().RemoveListener(settingListener_);
  settingListener_ = 0;
}

void AudioMgr::ApplySettings() {
  const SettingInfo& s = SettingInfo::Instance();
  engine::AudioDevice& d = engine::AudioDevice::current();
  d.set_effects(s.SoundOn(), s.SoundVolume());
  d.set_music(s.MusicOn(), s.MusicVolume());
}

void AudioMgr::Load() {
  pending_.clear();
  rendered_ = 0;
  auto json = engine::Resources::load_json("audio/sounds");
  if (!json || !json->is_object() || !json->contains("sounds") || !(*json)["sounds"].is_array()) {
    engine::Log::error("AudioMgr: cannot read audio/sounds.json; the game plays silently");
    return;
  }
  rate_ = json->value("rate", engine::kSynthRate);
  for (const auto& entry : (*json)["sounds"]) {
    auto desc = engine::parse_sound_desc(entry);
    if (desc) pending_.push_back(std::move(*desc));
  }
  if (pending_.empty()) engine::Log::error("AudioMgr: audio/sounds.json has no sound that can be read");
  // The music is the longest to render: the effects first.
  std::stable_partition(pending_.begin(), pending_.end(),
                        [](const engine::SoundDesc& d) { return d.name != "music"; });
}

bool AudioMgr::RenderNext() {
  if (rendered_ >= pending_.size()) return false;
  const auto start = std::chrono::steady_clock::now();
  const engine::SoundDesc& desc = pending_[rendered_++];
  engine::AudioDevice& device = engine::AudioDevice::current();
  const auto samples = engine::synthesize(desc, rate_);
  const engine::SoundId id = device.load(desc.name, samples, rate_);
  bool known = desc.name == "music";
  if (known) music_ = id;
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (desc.name == kNames[i]) {
      ids_[i] = id;
      known = true;
    }
  }
  if (!known) engine::Log::warning("AudioMgr: sound '" + desc.name + "' is not used");
  renderSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (rendered_ < pending_.size()) return true;
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (ids_[i] == engine::kNoSound)
      engine::Log::error(std::string("AudioMgr: no sound '") + kNames[i] + "'");
  engine::Log::info(fmt::format("AudioMgr: {} sounds rendered in {:.0f} ms ({})", pending_.size(),
                                renderSeconds_ * 1000.0, device.backend_name()));
  pending_.clear();
  rendered_ = 0;
  StartMusic();
  return false;
}

void AudioMgr::Play(Sfx s) {
  const auto i = static_cast<std::size_t>(s);
  if (i < ids_.size()) engine::AudioDevice::current().play(ids_[i]);
}

void AudioMgr::StartMusic() {
  if (music_ != engine::kNoSound) engine::AudioDevice::current().play_music(music_);
}

}  // namespace curio
