// Where sounds play: an interface with a null backend (headless runs, tests, a machine without
// audio) and an OpenAL one (desktop; the browser through Emscripten's OpenAL over Web Audio).
// Sounds are loaded once as 16-bit mono samples and then played by id.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using SoundId = int;
inline constexpr SoundId kNoSound = -1;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* backend_name() const = 0;

  // Keeps the samples for playing; kNoSound (logged) when the backend refuses them.
  virtual SoundId load(std::string_view name, std::span<const std::int16_t> samples, int rate) = 0;
  // Fire and forget, at gain times the effects volume. Nothing while effects are off.
  void play(SoundId id, float gain = 1.f);
  // The looping music; replaces the one playing. Silent (but remembered) while music is off.
  void play_music(SoundId id);
  void stop_music();
  SoundId music() const { return music_; }

  // Volumes 0..1 and on/off switches, applied at once to what plays.
  void set_effects(bool on, float volume);
  void set_music(bool on, float volume);
  bool effects_on() const { return effects_on_; }
  bool music_on() const { return music_on_; }
  float effects_volume() const { return effects_volume_; }
  float music_volume() const { return music_volume_; }
  // The application went to the background (true) or came back: everything pauses.
  virtual void set_paused(bool paused) = 0;

  // How often each sound was started (tests and QA read it; counts plays that were heard).
  int play_count(SoundId id) const;
  int total_plays() const { return total_plays_; }

  // The device the game uses; a null device until a platform installs another.
  static AudioDevice& current();
  static void set_current(std::unique_ptr<AudioDevice> device);

 protected:
  virtual void start_effect(SoundId id, float gain) = 0;
  virtual void start_music(SoundId id, float gain) = 0;
  virtual void halt_music() = 0;
  // Effects volume or switch changed: scale or stop what plays.
  virtual void effects_changed() = 0;
  virtual void music_changed() = 0;
  float effective_effects() const { return effects_on_ ? effects_volume_ : 0.f; }
  float effective_music() const { return music_on_ ? music_volume_ : 0.f; }

 private:
  bool effects_on_ = true;
  bool music_on_ = true;
  float effects_volume_ = 1.f;
  float music_volume_ = 1.f;
  SoundId music_ = kNoSound;
  std::vector<int> plays_;
  int total_plays_ = 0;
};

// Plays nothing but keeps the samples' lengths and the play counts.
class NullAudio final : public AudioDevice {
 public:
  const char* backend_name() const override { return "null"; }
  SoundId load(std::string_view name, std::span<const std::int16_t> samples, int rate) override;
  void set_paused(bool paused) override { paused_ = paused; }
  bool paused() const { return paused_; }
  std::size_t sound_count() const { return lengths_.size(); }

 protected:
  void start_effect(SoundId, float) override {}
  void start_music(SoundId, float) override {}
  void halt_music() override {}
  void effects_changed() override {}
  void music_changed() override {}

 private:
  std::vector<std::size_t> lengths_;
  bool paused_ = false;
};

}  // namespace engine
