// CPU particles: an emitter with a fixed-capacity particle array (no allocation per frame),
// simulated in world space with the scene's tick. Renderers read particles().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  float age = 0.f;
  float lifetime = 1.f;
  float size = 0.1f;  // current, from start_size to end_size over the life
  Color colour;       // current, from start_colour to end_colour over the life
};

struct ParticleBurst {
  float time = 0.f;  // seconds into each cycle
  int count = 0;
};

// Template fields: "duration", "looping", "rate", "bursts": [[time, count], ...], "lifetime",
// "lifetime_random", "speed", "speed_random", "spread", "radius", "gravity",
// "size": [start, end], "colour", "end_colour", "capacity", "play_on_awake",
// "remove_when_done".
class ParticleSystem : public Behaviour {
 public:
  float duration = 1.f;  // one emission cycle
  bool looping = true;
  float rate = 10.f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float lifetime = 1.f;
  float lifetime_random = 0.f;  // each particle lives lifetime +- up to this
  float start_speed = 1.f;
  float speed_random = 0.f;
  float spread = 25.f;  // half-angle in degrees of the cone around the object's +z
  float radius = 0.f;   // particles start within this distance of the object
  float gravity = 0.f;  // world units per second squared, pulling along -y
  float start_size = 0.1f;
  float end_size = 0.1f;
  Color start_colour;
  Color end_colour;
  // Starts playing at the first tick unless play() or stop() was called before it.
  bool play_on_awake = true;
  // Destroys the object once emission has ended and the last particle died.
  bool remove_when_done = false;

  // Capacity of the particle array (allocated here, never per frame). Default 64.
  void set_capacity(int capacity);
  int capacity() const { return static_cast<int>(pool_.size()); }

  // Starts emitting from the beginning of a cycle (nothing when already playing).
  void play();
  // Stops emitting; living particles play out unless clear is true.
  void stop(bool clear = false);
  void clear() { live_ = 0; }
  // Emitting.
  bool is_playing() const { return playing_; }
  // Emitting or particles still alive.
  bool is_alive() const { return playing_ || live_ > 0; }
  void emit(int count);
  // Advances the simulation by dt (the scene tick calls it).
  void simulate(float dt);

  std::span<const Particle> particles() const { return {pool_.data(), live_}; }

  const char* type_name() const override { return "ParticleSystem"; }
  void load(const Fields& fields) override;

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override { simulate(dt); }
  void on_resumed() override;

 private:
  float random01();

  std::vector<Particle> pool_ = std::vector<Particle>(64);
  std::size_t live_ = 0;
  bool playing_ = false;
  float cycle_time_ = 0.f;
  float emit_debt_ = 0.f;
  std::uint64_t rng_ = 0;
  std::uint64_t control_tick_ = 0;  // scene tick count at the last play() / stop()
  bool controlled_ = false;         // play() or stop() has been called
};

}  // namespace engine
