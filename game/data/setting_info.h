// The player's settings: sound and music, number notation, text size, reduced motion, the
// battery saver and the tap-tap alternative to drags. Each is saved under its key the moment
// it changes and applied at once: the text size here, the rest by whoever listens (the sound
// manager, the frame loop) or reads it when it acts (money texts, tweens, drags).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/frame/singleton.h"

namespace curio {

enum class NumberNotation { Suffix = 0, Scientific = 1, Engineering = 2 };

class SettingInfo : public Singleton<SettingInfo> {
 public:
  static constexpr const char* SOUND_ON = "SOUND_ON";
  static constexpr const char* SOUND_VOLUME = "SOUND_VOLUME";
  static constexpr const char* MUSIC_ON = "MUSIC_ON";
  static constexpr const char* MUSIC_VOLUME = "MUSIC_VOLUME";
  static constexpr const char* NUMBER_NOTATION = "NUMBER_NOTATION";
  static constexpr const char* TEXT_SIZE = "TEXT_SIZE";
  static constexpr const char* REDUCE_MOTION = "REDUCE_MOTION";
  static constexpr const char* BATTERY_SAVER = "BATTERY_SAVER";
  static constexpr const char* TAP_TAP = "TAP_TAP";

  static constexpr float kDefaultSoundVolume = 0.8f;
  static constexpr float kDefaultMusicVolume = 0.5f;
  // Motion that reduced motion keeps: this share of each glide, shake and coin flight.
  static constexpr float kReducedMotion = 0.3f;

  // Reads every value (an out-of-range stored value is logged and brought into range) and
  // applies the text size.
  void Init();

  bool SoundOn() const { return m_soundOn; }
  float SoundVolume() const { return m_soundVolume; }
  bool MusicOn() const { return m_musicOn; }
  float MusicVolume() const { return m_musicVolume; }
  NumberNotation Notation() const { return m_notation; }
  float TextSize() const { return m_textSize; }
  bool ReduceMotion() const { return m_reduceMotion; }
  bool BatterySaver() const { return m_batterySaver; }
  bool TapTap() const { return m_tapTap; }
  // 1, or kReducedMotion with reduced motion: multiply motion durations and amplitudes by it.
  float MotionScale() const { return m_reduceMotion ? kReducedMotion : 1.f; }

  // Volumes are clamped to 0..1, the text size to 0.9..1.4 (in steps of 0.1).
  void SetSound(bool on, float volume);
  void SetMusic(bool on, float volume);
  void SetNotation(NumberNotation n);
  void SetTextSize(float size);
  void SetReduceMotion(bool on);
  void SetBatterySaver(bool on);
  void SetTapTap(bool on);

  // Called after every change, in the order added. Answers an id for RemoveListener.
  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);

 private:
  void Changed();
  bool m_soundOn = true;
  float m_soundVolume = kDefaultSoundVolume;
  bool m_musicOn = true;
  float m_musicVolume = kDefaultMusicVolume;
  NumberNotation m_notation = NumberNotation::Suffix;
  float m_textSize = 1.f;
  bool m_reduceMotion = false;
  bool m_batterySaver = false;
  bool m_tapTap = false;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace curio
