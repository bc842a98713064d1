// The OpenAL backend: one buffer per sound, a small pool of sources for effects (the oldest is
// taken over when all play) and one looping source for the music. In the browser, Emscripten's
// OpenAL runs over Web Audio, which starts on the page's first touch, click or key.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class OpenALAudio final : public AudioDevice {
 public:
  static constexpr int kEffectSources = 12;

  ~OpenALAudio() override;
  // The default output device; nullptr (logged) when there is none or OpenAL is missing.
  static std::unique_ptr<OpenALAudio> open_default();
  // A device that renders into memory on request (OpenAL Soft's loopback extension); for
  // tests. nullptr (logged) where the extension is missing.
  static std::unique_ptr<OpenALAudio> open_loopback(int rate);

  const char* backend_name() const override { return loopback_ ? "openal-loopback" : "openal"; }
  SoundId load(std::string_view name, std::span<const std::int16_t> samples, int rate) override;
  void set_paused(bool paused) override;

  // Loopback only: mixes the next `frames` stereo frames of everything playing into out
  // (2 × frames samples). False on a device that is not a loopback one.
  bool render(std::int16_t* out, int frames);
  // Sources playing now (effects and music).
  int playing_sources() const;

  struct Impl;

 protected:
  void start_effect(SoundId id, float gain) override;
  void start_music(SoundId id, float gain) override;
  void halt_music() override;
  void effects_changed() override;
  void music_changed() override;

 private:
  OpenALAudio();
  std::unique_ptr<Impl> impl_;
  bool loopback_ = false;
};

// OpenAL where the build has it and a device opens, else the null device; logs which.
std::unique_ptr<AudioDevice> open_audio_device(bool headless);

}  // namespace engine
