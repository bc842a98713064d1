// Cost of the item pictures' first use: reading the "UI/Item" atlas, rasterising its 230
// sprites on the CPU and packing them into one texture (the hitch when the search window or
// the repair room first shows an item).
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_texture.h"

namespace {

void BM_ItemAtlasFirstUse(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::Resources::set_root(CURIO_SOURCE_DIR "/content");
  const engine::Sprite* sprite = nullptr;
  for (auto _ : state) {
    engine::Sprites::clear();
    engine::Resources::clear_cache();
    sprite = engine::Sprites::get("UI/Item", "101");
    benchmark::DoNotOptimize(sprite);
  }
  if (sprite != nullptr) {
    if (const engine::UiTexture* texture = engine::UiTextures::get(sprite->texture)) {
      state.counters["atlas_px"] = static_cast<double>(texture->width) * texture->height;
    }
  }
  state.counters["found"] = sprite != nullptr ? 1 : 0;
}
BENCHMARK(BM_ItemAtlasFirstUse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
