/*
 * Keeps the device in use and the bookkeeping its backends share: switches, volumes, the current
 * music id and the play counts. The public calls check and record first, then hand over to the
 * backend's protected hooks with gains already scaled by volume. Replacing the device destroys the
 * old one; its sound ids, settings and counts do not carry over.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& slot() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudio>();
  return device;
}

// NaN and infinities become full volume; finite values are clamped, so 1.7 gives 1 and -0.2 gives
// 0.
float clamp_volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

}  // namespace

AudioDevice& AudioDevice::current() { return *slot(); }

void AudioDevice::set_current(std::unique_ptr<AudioDevice> device) {
  slot() = device ? std::move(device) : std::make_unique<NullAudio>();
}

void AudioDevice::play(SoundId id, float gain) {
  if (id < 0) return;
  if (!effects_on_ || effects_volume_ <= 0.f) return;
  if (static_cast<std::size_t>(id) >= plays_.size()) plays_.resize(static_cast<std::size_t>(id) + 1, 0);
  ++plays_[static_cast<std::size_t>(id)];
  ++total_plays_;
  start_effect(id, clamp_volume(gain) * effects_volume_);
}

void AudioDevice::play_music(SoundId id) {
  // Asking for the current music again lets it play on instead of restarting it.
  if (id == music_) return;
  halt_music();
  music_ = id;
  if (id >= 0) start_music(id, effective_music());
}

void AudioDevice::stop_music() {
  halt_music();
  music_ = kNoSound;
}

void AudioDevice::set_effects(bool on, float volume) {
  effects_on_ = on;
  effects_volume_ = clamp_volume(volume);
  // Called after the fields are set, because a backend reads the new volume back through
  // effective_effects().
  effects_changed();
}

void AudioDevice::set_music(bool on, float volume) {
  music_on_ = on;
  music_volume_ = clamp_volume(volume);
  music_changed();
}

int AudioDevice::play_count(SoundId id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= plays_.size()) return 0;
  return plays_[static_cast<std::size_t>(id)];
}

SoundId NullAudio::load(std::string_view, std::span<const std::int16_t> samples, int) {
  lengths_.push_back(samples.size());
  return static_cast<SoundId>(lengths_.size() - 1);
}

}  // namespace engine
