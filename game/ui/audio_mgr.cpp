/*
 * Synthesizes the game's sounds from descriptions and plays them in answer to messages and button
 * clicks. Each RenderNext call renders one sound, gives it to the audio device and keeps its id;
 * the first call also loads the list, and the one that finishes it starts the music. Init runs all
 * of this at once or leaves the calls to its caller, then connects messages, clicks and settings.
 * Effect ids sit in ids_ by Sfx value, and kNames links a description's name to that position.
 * Clear undoes the connections.
 */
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
#include "game/frame/msg_handlers.h"

namespace curio {
namespace {

// Position is the Sfx value, so the order must follow the enum. The assertion below checks only
// the number of names; two swapped names would compile and play each other's sound.
constexpr const char* kNames[] = {"tap",         "coin",          "collect",       "box_search",
                                  "piece_found", "piece_snapped", "repair_reveal", "merge",
                                  "room_opened", "sale",          "tip",           "reward"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Sfx::Count));

// These three decide for PlayIf. Each checks the payload's size before reading, so a message sent
// with fewer entries is silent instead of being read past its end.
bool FirstBool(Payload p) { return !p.empty() && PayloadGet<bool>(p, 0); }
bool ThirdBool(Payload p) { return p.size() > 2 && PayloadGet<bool>(p, 2); }
// Entry 1 is the coin count; zero coins make no sound.
bool SomeCoins(Payload p) { return p.size() > 1 && PayloadGet<int>(p, 1) > 0; }

// Which message plays which effect (the payload decides for a few).
constexpr MsgHandler<AudioMgr> kHandlers[] = {
    On<&AudioMgr::PlayIf<Sfx::Coin, &SomeCoins>>(SendType::ShowFlyCoin),      // gold flies into the counter
    On<&AudioMgr::PlayOn<Sfx::Collect>>(SendType::ResetIncomeTimer),          // the takings are collected
    On<&AudioMgr::PlayIf<Sfx::BoxSearch, &ThirdBool>>(SendType::StartCount),  // a magnifier starts on a box
    On<&AudioMgr::PlayOn<Sfx::PieceFound>>(SendType::EnablePiece),            // a piece is picked up
    // a piece lands in its place
    On<&AudioMgr::PlayIf<Sfx::PieceSnapped, &FirstBool>>(SendType::FinishSetPiece),
    On<&AudioMgr::PlayOn<Sfx::RepairReveal>>(SendType::CloseTableFX),  // the repaired antique appears
    On<&AudioMgr::PlayOn<Sfx::Merge>>(SendType::RefreshBeg),           // two copies merged
    On<&AudioMgr::PlayOn<Sfx::RoomOpened>>(SendType::UnlockRoom),      // a room opens
    On<&AudioMgr::PlayOn<Sfx::Sale>>(SendType::ResetPrice),            // a listing sold
    On<&AudioMgr::PlayOn<Sfx::Tip>>(SendType::EnableTips),             // a tip pops up
    On<&AudioMgr::PlayOn<Sfx::Reward>>(SendType::OpenBoost),           // advert rewards
    On<&AudioMgr::PlayOn<Sfx::Reward>>(SendType::OpenAutoCollect),
    On<&AudioMgr::PlayOn<Sfx::Reward>>(SendType::AddMagnifier),
};

}  // namespace

const char* SfxName(Sfx s) {
  const auto i = static_cast<std::size_t>(s);
  // Sfx::Count, or any value beyond it, gives "?" instead of reading past the table.
  return i < std::size(kNames) ? kNames[i] : "?";
}

AudioMgr::~AudioMgr() { Clear(); }

void AudioMgr::Init(Render render) {
  // Drops the connections of an earlier Init, so a repeated one does not play each effect twice.
  Clear();
  ids_.fill(engine::kNoSound);
  music_ = engine::kNoSound;
  renderSeconds_ = 0.0;
  loaded_ = false;
  pending_.clear();
  rendered_ = 0;
  // The empty body is intended: each test of the condition renders one sound until none is left.
  // Otherwise nothing is rendered here and the caller drives RenderNext.
  if (render == Render::Now)
    while (RenderNext()) {
    }
  RegisterHandlers(kHandlers, this);
  engine::Button::set_click_observer([this](engine::Button&) { Play(Sfx::Tap); });
  settingListener_ = SettingInfo::Instance().AddListener([this] { ApplySettings(); });
  // Called once directly, so the device matches the settings without waiting for a change to them.
  ApplySettings();
  registered_ = true;
}

void AudioMgr::Clear() {
  if (!registered_) return;
  registered_ = false;
  UnregisterHandlers(kHandlers, this);
  engine::Button::set_click_observer(nullptr);
  // Clear also runs from the destructor, when the settings object may already be gone, and its
  // listener with it.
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
  // One rate serves the whole list, for the synthesis as well as for the device; without a "rate"
  // entry it is kSynthRate.
  rate_ = json->value("rate", engine::kSynthRate);
  for (const auto& entry : (*json)["sounds"]) {
    auto desc = engine::parse_sound_desc(entry);
    // An entry that cannot be parsed is skipped, and the rest still load.
    if (desc) pending_.push_back(std::move(*desc));
  }
  if (pending_.empty()) engine::Log::error("AudioMgr: audio/sounds.json has no sound that can be read");
  // The music is the longest to render: the effects first.
  std::stable_partition(pending_.begin(), pending_.end(),
                        [](const engine::SoundDesc& d) { return d.name != "music"; });
}

bool AudioMgr::RenderNext() {
  // Set before Load, so an unreadable file is tried and logged once and not on every call. Init
  // clears the flag for a fresh attempt.
  if (!loaded_) {
    loaded_ = true;
    Load();
  }
  // Also the way out when the list is empty or already finished; the summary and StartMusic below
  // are then not reached again.
  if (rendered_ >= pending_.size()) return false;
  const auto start = std::chrono::steady_clock::now();
  // desc refers into pending_, which must not change until the last use of desc; the list is
  // cleared only at the very end.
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
  // True means more is left. With three sounds the calls return true, true, false, and the third
  // has still rendered its sound.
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
  // Until an effect has been rendered, its entry is kNoSound, and that is what the device is
  // given.
  if (i < ids_.size()) engine::AudioDevice::current().play(ids_[i]);
}

void AudioMgr::StartMusic() {
  if (music_ != engine::kNoSound) engine::AudioDevice::current().play_music(music_);
}

}  // namespace curio
