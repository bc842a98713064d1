/*
 * Keeps the player's choices in step between memory, the preferences store and the engine. Init
 * replaces the built-in defaults by the stored values; after that a setter updates its member,
 * writes the store, hands the value to the engine where it takes one directly, and ends in
 * Changed(), which calls the listeners. Because of that order a listener already sees the new
 * value in the getters and in the text scale.
 */
#include "game/data/setting_info.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/frame_policy.h"
#include "engine/core/log.h"
#include "engine/ui/text_table.h"
#include "game/data/local_save.h"

namespace curio {
namespace {

// Out-of-range values go to the nearer bound (1.7 in 0..1 gives 1), NaN and infinity to def. The
// store is not rewritten here, so the error returns at each Init until a setter saves a good
// value.
float ReadRange(const char* key, float def, float lo, float hi) {
  const float v = LocalSave::GetFloat(key, def);
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  const float fixed = std::isfinite(v) ? std::clamp(v, lo, hi) : def;
  engine::Log::error(fmt::format("SettingInfo: {} = {} is out of range; using {}", key, v, fixed));
  return fixed;
}

// The finite check comes first because std::clamp passes NaN through.
float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

// Rounds to one decimal after clamping: 1.26 becomes 12.6, then 13, then 1.3.
float TextStep(float s) {
  if (!std::isfinite(s)) return 1.f;
  s = std::clamp(s, engine::TextTable::kMinScale, engine::TextTable::kMaxScale);
  return std::round(s * 10.f) / 10.f;
}

}  // namespace

void SettingInfo::Init() {
  m_soundOn = LocalSave::GetBool(SOUND_ON, true);
  m_soundVolume = ReadRange(SOUND_VOLUME, kDefaultSoundVolume, 0.f, 1.f);
  m_musicOn = LocalSave::GetBool(MUSIC_ON, true);
  m_musicVolume = ReadRange(MUSIC_VOLUME, kDefaultMusicVolume, 0.f, 1.f);
  const int n = LocalSave::GetInt(NUMBER_NOTATION, 0);
  if (n < 0 || n > 2)
    engine::Log::error(
        fmt::format("SettingInfo: {} = {} is no notation; using suffixes", NUMBER_NOTATION, n));
  // The cast is made only for 0 to 2; a new notation needs this bound and the check above widened.
  m_notation = n >= 0 && n <= 2 ? static_cast<NumberNotation>(n) : NumberNotation::Suffix;
  m_textSize =
      TextStep(ReadRange(TEXT_SIZE, 1.f, engine::TextTable::kMinScale, engine::TextTable::kMaxScale));
  m_reduceMotion = LocalSave::GetBool(REDUCE_MOTION, false);
  m_batterySaver = LocalSave::GetBool(BATTERY_SAVER, false);
  m_tapTap = LocalSave::GetBool(TAP_TAP, false);
  engine::TextTable::set_text_scale(m_textSize);
  engine::FramePolicy::set_battery_saver(m_batterySaver);
  Changed();
}

void SettingInfo::SetSound(bool on, float volume) {
  m_soundOn = on;
  m_soundVolume = Volume(volume);
  LocalSave::SetBool(SOUND_ON, on);
  LocalSave::SetFloat(SOUND_VOLUME, m_soundVolume);
  Changed();
}

void SettingInfo::SetMusic(bool on, float volume) {
  m_musicOn = on;
  m_musicVolume = Volume(volume);
  LocalSave::SetBool(MUSIC_ON, on);
  LocalSave::SetFloat(MUSIC_VOLUME, m_musicVolume);
  Changed();
}

void SettingInfo::SetNotation(NumberNotation n) {
  m_notation = n;
  LocalSave::SetInt(NUMBER_NOTATION, static_cast<int>(n));
  Changed();
}

void SettingInfo::SetTextSize(float size) {
  m_textSize = TextStep(size);
  // Saves the clamped and rounded size, not the argument, so the next Init reads back what is
  // shown now.
  LocalSave::SetFloat(TEXT_SIZE, m_textSize);
  engine::TextTable::set_text_scale(m_textSize);
  Changed();
}

void SettingInfo::SetReduceMotion(bool on) {
  m_reduceMotion = on;
  LocalSave::SetBool(REDUCE_MOTION, on);
  Changed();
}

void SettingInfo::SetBatterySaver(bool on) {
  m_batterySaver = on;
  LocalSave::SetBool(BATTERY_SAVER, on);
  engine::FramePolicy::set_battery_saver(on);
  Changed();
}

void SettingInfo::SetTapTap(bool on) {
  m_tapTap = on;
  LocalSave::SetBool(TAP_TAP, on);
  Changed();
}

// Ids count up from 1 and are not reused, so a late RemoveListener with an old id cannot remove a
// newer listener.
int SettingInfo::AddListener(std::function<void()> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void SettingInfo::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// A listener removed during a round is still called in that round, so what it captures must live
// until the round ends; one added during it waits for the next change.
void SettingInfo::Changed() {
  // Over a copy: a listener may add or remove listeners.
  const auto copy = listeners_;
  for (const auto& [id, fn] : copy)
    if (fn) fn();
}

}  // namespace curio
