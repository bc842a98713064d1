// The game's sounds: renders every effect and the music from content/audio/sounds.json into the
// audio device (at Init, or one a frame after the start-up's first frame), and plays them when the bus
// reports the actions they belong to (and on every button click), so no window has to know about sound.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_desc.h"
#include "engine/audio/synth.h"
#include "game/frame/payload.h"
#include "game/frame/send_type.h"
#include "game/frame/singleton.h"

namespace curio {

enum class Sfx {
  Tap,
  Coin,
  Collect,
  BoxSearch,
  PieceFound,
  PieceSnapped,
  RepairReveal,
  Merge,
  RoomOpened,
  Sale,
  Tip,
  Reward,
  Count
};

// The sound's name in content/audio/sounds.json ("box_search").
const char* SfxName(Sfx s);

class AudioMgr : public Singleton<AudioMgr> {
 public:
  ~AudioMgr() override;
  enum class Render { Now, Later };
  // Registers the handlers; Now reads the sounds, renders them into the current device and
  // starts the music, Later leaves all that to RenderNext (which reads them first; effects stay
  // silent until theirs is in), off the start-up's frame.
  void Init(Render render = Render::Now);
  // Renders the next sound still to render; the music starts once it is in. False when none is
  // left.
  bool RenderNext();
  void Clear();

  void Play(Sfx s);
  // The sound and music switches and volumes of SettingInfo, onto the device.
  void ApplySettings();
  void StartMusic();
  engine::SoundId Id(Sfx s) const { return ids_[static_cast<std::size_t>(s)]; }
  engine::SoundId MusicId() const { return music_; }
  // Seconds the start-up rendering took (benchmarks and the log read it).
  double renderSeconds() const { return renderSeconds_; }

  // Bus handlers: play S, or play S when the payload passes Wants. The handler table in
  // audio_mgr.cpp says which message plays which effect.
  template <Sfx S>
  void PlayOn(Payload) {
    Play(S);
  }
  template <Sfx S, bool (*Wants)(Payload)>
  void PlayIf(Payload p) {
    if (Wants(p)) Play(S);
  }

 private:
  void Load();
  bool loaded_ = false;                     // the sounds' file was read
  std::vector<engine::SoundDesc> pending_;  // read, not yet rendered; the music last
  std::size_t rendered_ = 0;
  int rate_ = engine::kSynthRate;
  std::array<engine::SoundId, static_cast<std::size_t>(Sfx::Count)> ids_{};
  engine::SoundId music_ = engine::kNoSound;
  bool registered_ = false;
  int settingListener_ = 0;
  double renderSeconds_ = 0.0;
};

}  // namespace curio
