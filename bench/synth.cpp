// Start-up cost of the sounds: rendering every shipped effect and the music loop.
#include "engine/audio/synth.h"

#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/res/resources.h"

namespace {

// An unreadable sound list gives an empty result and an entry that parse_sound_desc rejects is
// dropped, so the benchmarks time only what parsed.
std::vector<engine::SoundDesc> Shipped() {
  // Through the resource loader, which reads the generator's comment line too.
  engine::Resources::set_root(std::string(CURIO_SOURCE_DIR) + "/content");
  std::vector<engine::SoundDesc> out;
  auto json = engine::Resources::load_json("audio/sounds");
  if (!json) return out;
  for (const auto& e : (*json)["sounds"])
    if (auto d = engine::parse_sound_desc(e)) out.push_back(*d);
  return out;
}

void BM_SynthAllShippedSounds(benchmark::State& state) {
  // Loaded before the timed loop, so reading and parsing the JSON stays out of the measurement.
  const auto sounds = Shipped();
  std::size_t samples = 0;
  for (auto _ : state) {
    for (const auto& d : sounds) {
      auto s = engine::synthesize(d);
      // Summed over all iterations because kIsRate divides the total by the measured time: 10
      // passes of 50,000 samples in 0.5 s show as 1,000,000 per second.
      samples += s.size();
      benchmark::DoNotOptimize(s.data());
    }
  }
  state.counters["samples/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthAllShippedSounds)->Unit(benchmark::kMillisecond);

void BM_SynthEffectsOnly(benchmark::State& state) {
  auto sounds = Shipped();
  // Looping sounds are removed before timing starts, which leaves the one-shot effects.
  std::erase_if(sounds, [](const engine::SoundDesc& d) { return d.loop; });
  for (auto _ : state)
    for (const auto& d : sounds) benchmark::DoNotOptimize(engine::synthesize(d).data());
}
BENCHMARK(BM_SynthEffectsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
