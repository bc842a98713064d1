/*
 * Plays sounds through OpenAL, or compiles to stubs that open no device when the build lacks it.
 * Loading turns samples into a buffer whose index is the sound id; effects then borrow a source
 * from a fixed pool, while music keeps a source of its own. AL calls act on whichever context is
 * current, so the methods that use AL first select this device's context. The pause flag and the
 * base class's volumes together decide whether a source may start. open_audio_device picks between
 * this backend and the null one.
 */
#include "engine/audio/openal_audio.h"

#include <algorithm>

#include "engine/core/log.h"

#ifdef CURIO_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// Browsers keep a Web Audio context suspended until the page is touched: resume every OpenAL
// context on the first gesture (and again after any later suspension).
EM_JS(void, curio_audio_install_unlock, (), {
  var resume = function() {
    try {
      // A gesture can come when the AL object or its contexts do not exist; then there is nothing
      // to resume.
      if (typeof AL == "undefined" || !AL.contexts) return;
      for (var k in AL.contexts) {
        var c = AL.contexts[k];
        if (c && c.audioCtx && c.audioCtx.state != "running") c.audioCtx.resume();
      }
    } catch (e) {
    }
  };
  [ "touchend", "pointerup", "mousedown", "keydown" ].forEach(
      function(ev) { window.addEventListener(ev, resume, true); });
  // The state of the first context ("suspended", "running"...), for a test driver.
  Module["audioState"] = function() {
    try {
      for (var k in AL.contexts) {
        var c = AL.contexts[k];
        if (c && c.audioCtx) return c.audioCtx.state;
      }
    } catch (e) {
    }
    // Reached when no context has an audioCtx, or when looking for one threw.
    return "none";
  };
});
#endif

namespace engine {

#ifdef CURIO_HAVE_OPENAL

// The AL state behind one device. The three effect arrays run in parallel: index i in each
// describes the same source.
struct OpenALAudio::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Indexed by SoundId. Entries are only appended, so an id stays valid as long as the device
  // lives.
  std::vector<ALuint> buffers;
  ALuint effects[kEffectSources] = {};
  // Gain of each effect without the effects volume, so that a later volume change can rescale a
  // sound already playing.
  float effect_gain[kEffectSources] = {};
  // The serial number given at each source's last start; the smallest marks the oldest.
  unsigned effect_started[kEffectSources] = {};
  unsigned serial = 0;
  ALuint music = 0;
  bool paused = false;
#ifndef __EMSCRIPTEN__
  LPALCRENDERSAMPLESSOFT render = nullptr;
#endif

  bool make_sources() {
    // Clears any earlier error, so the check below speaks only for the two generate calls.
    alGetError();
    alGenSources(kEffectSources, effects);
    alGenSources(1, &music);
    if (alGetError() != AL_NO_ERROR) return false;
    alSourcei(music, AL_LOOPING, AL_TRUE);
    return true;
  }
  // A paused source counts as busy here, unlike in playing_sources(), which counts only those in
  // the playing state.
  static bool playing(ALuint s) {
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
  }
};

OpenALAudio::OpenALAudio() : impl_(std::make_unique<Impl>()) {}

// Also cleans up after a half-finished open, hence the null checks. Sources go before buffers,
// since OpenAL refuses to delete a buffer still attached to a source; the context is released
// before it is destroyed, and the device closes last.
OpenALAudio::~OpenALAudio() {
  if (!impl_) return;
  if (impl_->context) {
    alcMakeContextCurrent(impl_->context);
    alDeleteSources(kEffectSources, impl_->effects);
    alDeleteSources(1, &impl_->music);
    if (!impl_->buffers.empty())
      alDeleteBuffers(static_cast<ALsizei>(impl_->buffers.size()), impl_->buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
  }
  if (impl_->device) alcCloseDevice(impl_->device);
}

std::unique_ptr<OpenALAudio> OpenALAudio::open_default() {
  std::unique_ptr<OpenALAudio> a(new OpenALAudio());
  a->impl_->device = alcOpenDevice(nullptr);
  if (!a->impl_->device) {
    Log::warning("audio: no OpenAL output device");
    return nullptr;
  }
  a->impl_->context = alcCreateContext(a->impl_->device, nullptr);
  // The order matters: sources can be generated only once the context exists and is current. On
  // failure the local pointer's destructor frees what was opened.
  if (!a->impl_->context || !alcMakeContextCurrent(a->impl_->context) || !a->impl_->make_sources()) {
    Log::warning("audio: the OpenAL context did not start");
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  curio_audio_install_unlock();
#endif
  return a;
}

std::unique_ptr<OpenALAudio> OpenALAudio::open_loopback(int rate) {
#ifdef __EMSCRIPTEN__
  (void)rate;
  return nullptr;
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::warning("audio: OpenAL has no loopback device");
    return nullptr;
  }
  // Extension functions are looked up at run time, and both are needed before a device is worth
  // opening.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  std::unique_ptr<OpenALAudio> a(new OpenALAudio());
  a->loopback_ = true;
  a->impl_->render = render;
  a->impl_->device = open(nullptr);
  if (!a->impl_->device) return nullptr;
  // Key and value pairs ended by 0. Stereo shorts match what render() writes: 100 frames fill 200
  // values of its output.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_SHORT_SOFT,
                          ALC_FREQUENCY,
                          rate,
                          0};
  a->impl_->context = alcCreateContext(a->impl_->device, attrs);
  if (!a->impl_->context || !alcMakeContextCurrent(a->impl_->context) || !a->impl_->make_sources()) {
    Log::warning("audio: the OpenAL loopback context did not start");
    return nullptr;
  }
  return a;
#endif
}

bool OpenALAudio::render(std::int16_t* out, int frames) {
#ifdef __EMSCRIPTEN__
  (void)out;
  (void)frames;
  return false;
#else
  if (!loopback_ || !impl_->render || frames <= 0) return false;
  alcMakeContextCurrent(impl_->context);
  impl_->render(impl_->device, out, frames);
  return true;
#endif
}

SoundId OpenALAudio::load(std::string_view name, std::span<const std::int16_t> samples, int rate) {
  alcMakeContextCurrent(impl_->context);
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  // The size is in bytes, so 1000 samples pass 2000. OpenAL copies the data, and the caller's span
  // need only last for this call.
  alBufferData(b, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()), rate);
  if (alGetError() != AL_NO_ERROR) {
    Log::error("audio: OpenAL refused the sound " + std::string(name));
    // Nothing was appended, so a refused sound uses up no id and the next one loaded gets it.
    alDeleteBuffers(1, &b);
    return kNoSound;
  }
  impl_->buffers.push_back(b);
  return static_cast<SoundId>(impl_->buffers.size() - 1);
}

// The gain arrives with the effects volume already multiplied in. While paused the effect is
// dropped, not queued for later.
void OpenALAudio::start_effect(SoundId id, float gain) {
  if (id < 0 || static_cast<std::size_t>(id) >= impl_->buffers.size() || impl_->paused) return;
  alcMakeContextCurrent(impl_->context);
  // A free source, else the one started longest ago.
  int pick = 0;
  // The first free source ends the search at once, even if an older busy one was already picked.
  // With all busy and starts numbered 14, 9, 11 and up, the source with 9 is cut off and reused.
  for (int i = 0; i < kEffectSources; ++i) {
    if (!Impl::playing(impl_->effects[i])) {
      pick = i;
      break;
    }
    if (impl_->effect_started[i] < impl_->effect_started[pick]) pick = i;
  }
  const ALuint s = impl_->effects[pick];
  // A source must not be playing or paused when its buffer is changed, or OpenAL rejects the
  // change.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(impl_->buffers[static_cast<std::size_t>(id)]));
  alSourcef(s, AL_GAIN, gain);
  alSourcePlay(s);
  // Divides the volume back out: a gain of 0.5 at volume 0.8 arrives as 0.4 and is stored as 0.5.
  // If the volume then drops to 0.2, effects_changed() sets 0.1.
  impl_->effect_gain[pick] = effects_volume() > 0.f ? gain / effects_volume() : 0.f;
  impl_->effect_started[pick] = ++impl_->serial;
}

void OpenALAudio::start_music(SoundId id, float gain) {
  // The cast turns a negative id into a huge number, so this one test rejects it too.
  if (static_cast<std::size_t>(id) >= impl_->buffers.size()) return;
  alcMakeContextCurrent(impl_->context);
  alSourceStop(impl_->music);
  alSourcei(impl_->music, AL_BUFFER, static_cast<ALint>(impl_->buffers[static_cast<std::size_t>(id)]));
  alSourcef(impl_->music, AL_GAIN, gain);
  // Music that is off or paused still gets its buffer and gain, which lets music_changed() or
  // set_paused(false) start it later.
  if (gain > 0.f && !impl_->paused) alSourcePlay(impl_->music);
}

void OpenALAudio::halt_music() {
  alcMakeContextCurrent(impl_->context);
  alSourceStop(impl_->music);
  // Buffer 0 detaches the sound, leaving the source empty for the next music.
  alSourcei(impl_->music, AL_BUFFER, 0);
}

// At zero the effects are stopped for good: turning the volume up again does not bring them back.
// Otherwise each source gets its own stored gain times the new volume.
void OpenALAudio::effects_changed() {
  alcMakeContextCurrent(impl_->context);
  const float v = effective_effects();
  for (int i = 0; i < kEffectSources; ++i) {
    if (v <= 0.f)
      alSourceStop(impl_->effects[i]);
    else
      alSourcef(impl_->effects[i], AL_GAIN, impl_->effect_gain[i] * v);
  }
}

void OpenALAudio::music_changed() {
  alcMakeContextCurrent(impl_->context);
  const float v = effective_music();
  alSourcef(impl_->music, AL_GAIN, v);
  // Without music the source has no buffer to play, so only its gain is updated.
  if (music() == kNoSound) return;
  ALint state = AL_STOPPED;
  alGetSourcei(impl_->music, AL_SOURCE_STATE, &state);
  // Pausing rather than stopping keeps the position, so music switched on again continues where it
  // left off.
  if (v <= 0.f && state == AL_PLAYING) alSourcePause(impl_->music);
  // Also starts music that was chosen while the switch was off and has never played.
  if (v > 0.f && state != AL_PLAYING && !impl_->paused) alSourcePlay(impl_->music);
}

void OpenALAudio::set_paused(bool paused) {
  // A repeated call must do nothing: alSourcePlay on a source that is already playing would
  // restart the music from its beginning.
  if (paused == impl_->paused) return;
  impl_->paused = paused;
  alcMakeContextCurrent(impl_->context);
  // Effects are short-lived, so they are stopped and not resumed; only the music comes back.
  for (int i = 0; i < kEffectSources; ++i)
    if (paused) alSourceStop(impl_->effects[i]);
  if (paused)
    alSourcePause(impl_->music);
  else if (music() != kNoSound && effective_music() > 0.f)
    alSourcePlay(impl_->music);
}

int OpenALAudio::playing_sources() const {
  alcMakeContextCurrent(impl_->context);
  int n = 0;
  for (int i = 0; i < kEffectSources; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(impl_->effects[i], AL_SOURCE_STATE, &state);
    n += state == AL_PLAYING ? 1 : 0;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(impl_->music, AL_SOURCE_STATE, &state);
  return n + (state == AL_PLAYING ? 1 : 0);
}

#else  // no OpenAL in this build

// Empty, but it must be a complete type for the unique_ptr in the defaulted destructor to compile.
struct OpenALAudio::Impl {};
OpenALAudio::OpenALAudio() = default;
OpenALAudio::~OpenALAudio() = default;
std::unique_ptr<OpenALAudio> OpenALAudio::open_default() {
  Log::warning("audio: this build has no OpenAL");
  return nullptr;
}
std::unique_ptr<OpenALAudio> OpenALAudio::open_loopback(int) { return nullptr; }
bool OpenALAudio::render(std::int16_t*, int) { return false; }
SoundId OpenALAudio::load(std::string_view, std::span<const std::int16_t>, int) { return kNoSound; }
void OpenALAudio::start_effect(SoundId, float) {}
void OpenALAudio::start_music(SoundId, float) {}
void OpenALAudio::halt_music() {}
void OpenALAudio::effects_changed() {}
void OpenALAudio::music_changed() {}
void OpenALAudio::set_paused(bool) {}
int OpenALAudio::playing_sources() const { return 0; }

#endif

// Gives a device in either case, never null. It does not install it; that takes
// AudioDevice::set_current().
std::unique_ptr<AudioDevice> open_audio_device(bool headless) {
  if (!headless) {
    if (auto a = OpenALAudio::open_default()) {
      Log::info("audio: OpenAL");
      return a;
    }
  }
  Log::info(headless ? "audio: null device (headless)" : "audio: null device (no sound output)");
  return std::make_unique<NullAudio>();
}

}  // namespace engine
