// CPU particle emitter and simulation over a fixed-capacity array.
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/res/json_values.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Effects draw from their own generator so that cosmetic particles never shift the game's
// random sequence (a seeded run stays the same run whatever effects play).
std::uint64_t g_seed_counter = 0x9E3779B97F4A7C15ull;

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

float ParticleSystem::random01() {
  // splitmix64
  std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::set_capacity(int capacity) {
  pool_.resize(static_cast<std::size_t>(std::max(1, capacity)));
  live_ = std::min(live_, pool_.size());
}

void ParticleSystem::awake() { rng_ = (g_seed_counter += 0x632BE59BD9B4E019ull); }

void ParticleSystem::start() {
  // At the first tick rather than in awake, so code that adds the component can still set
  // its fields (play_on_awake among them) first.
  if (play_on_awake && !controlled_) play();
}

void ParticleSystem::play() {
  controlled_ = true;
  control_tick_ = game_object().scene().tick_count();
  if (playing_) return;
  playing_ = true;
  cycle_time_ = 0.f;
  emit_debt_ = 0.f;
}

void ParticleSystem::stop(bool clear_particles) {
  controlled_ = true;
  control_tick_ = game_object().scene().tick_count();
  playing_ = false;
  if (clear_particles) live_ = 0;
}

void ParticleSystem::on_resumed() {
  // Coming back active restarts an effect that plays on awake, unless the game took control
  // of it since it went away.
  if (!play_on_awake || control_tick_ > last_ticked()) return;
  playing_ = false;
  live_ = 0;
  play();
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rot = t.rotation();
  const float half = glm::radians(std::clamp(spread, 0.f, 180.f));
  for (int n = 0; n < count && live_ < pool_.size(); ++n) {
    Particle& p = pool_[live_++];
    // Direction uniformly within the cone around +z.
    const float cos_min = std::cos(half);
    const float cz = 1.f - random01() * (1.f - cos_min);
    const float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
    const float phi = random01() * glm::two_pi<float>();
    const Vec3 dir = rot * Vec3(sz * std::cos(phi), sz * std::sin(phi), cz);
    Vec3 offset(0.f);
    if (radius > 0.f) {
      const Vec3 r(random01() * 2.f - 1.f, random01() * 2.f - 1.f, random01() * 2.f - 1.f);
      offset = glm::length(r) > 1e-6f ? glm::normalize(r) * (radius * random01()) : Vec3(0.f);
    }
    p.position = origin + offset;
    p.velocity = dir * (start_speed + (random01() * 2.f - 1.f) * speed_random);
    p.age = 0.f;
    p.lifetime = std::max(0.01f, lifetime + (random01() * 2.f - 1.f) * lifetime_random);
    p.size = start_size;
    p.colour = start_colour;
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.f) dt = 0.f;
  // Age and move; dead particles are replaced by the last live one (order is not kept).
  for (std::size_t i = 0; i < live_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[--live_];
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    const float u = p.age / p.lifetime;
    p.size = start_size + (end_size - start_size) * u;
    p.colour = lerp(start_colour, end_colour, u);
    ++i;
  }
  if (playing_) {
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    // Walk the frame through cycle ends so bursts of every cycle fire exactly once.
    for (int cycles = 0; playing_ && cycles < 64; ++cycles) {
      const float step = std::min(remaining, cycle - cycle_time_);
      const float from = cycle_time_, to = cycle_time_ + step;
      for (const ParticleBurst& b : bursts) {
        if (b.time >= from && b.time < to) emit(b.count);
      }
      emit_debt_ += rate * step;
      const int n = static_cast<int>(emit_debt_);
      emit_debt_ -= static_cast<float>(n);
      emit(n);
      cycle_time_ = to;
      remaining -= step;
      if (cycle_time_ >= cycle) {
        if (looping) {
          cycle_time_ = 0.f;
        } else {
          playing_ = false;
        }
      }
      if (remaining <= 0.f) break;
    }
  }
  if (remove_when_done && !is_alive() && !game_object().is_destroyed()) game_object().destroy();
}

void ParticleSystem::load(const Fields& f) {
  Component::load(f);
  f.read("duration", duration);
  f.read("looping", looping);
  f.read("rate", rate);
  if (const TemplateValue b = f.value("bursts")) {
    std::vector<ParticleBurst> parsed;
    bool ok = b.is_array();
    for (std::size_t i = 0; ok && i < b.size(); ++i) {
      auto v = json_values::vec2(b.at(i));
      ok = v && v->x >= 0.f && v->y >= 0.f;
      if (ok) parsed.push_back({v->x, static_cast<int>(v->y)});
    }
    if (ok)
      bursts = std::move(parsed);
    else
      f.malformed("bursts", "a list of [time, count]");
  }
  f.read("lifetime", lifetime);
  f.read("lifetime_random", lifetime_random);
  f.read("speed", start_speed);
  f.read("speed_random", speed_random);
  f.read("spread", spread);
  f.read("radius", radius);
  f.read("gravity", gravity);
  Vec2 size;
  if (f.read("size", size)) {
    start_size = size.x;
    end_size = size.y;
  }
  if (f.read_colour("colour", start_colour)) end_colour = start_colour;
  f.read_colour("end_colour", end_colour);
  int cap = 0;
  if (f.read("capacity", cap)) {
    if (cap >= 1 && cap <= 100000)
      set_capacity(cap);
    else
      f.malformed("capacity", "1..100000");
  }
  f.read("play_on_awake", play_on_awake);
  f.read("remove_when_done", remove_when_done);
}

}  // namespace engine
