// Cost of loading the six reference tables at start-up, and of parsing one table's text.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "game/data/d2_table_mgr.h"
#include "game/data/ref_data_mgr.h"
#include "game/data/ref_item.h"

namespace {

void UseShippedContent() {
  engine::Log::set_stderr(false);
  engine::Resources::set_root(CURIO_SOURCE_DIR "/content");
}

// Everything InitBasic does: six file reads, parsing, records, caches, log lines.
void BM_InitBasicSixTables(benchmark::State& state) {
  UseShippedContent();
  for (auto _ : state) {
    curio::RefDataMgr::ClearAllCachesForTests();
    curio::RefDataMgr::Instance().InitBasic();
    benchmark::DoNotOptimize(curio::RefItem::cacheMap.size());
  }
  state.counters["items"] = static_cast<double>(curio::RefItem::cacheMap.size());
}
BENCHMARK(BM_InitBasicSixTables)->Unit(benchmark::kMicrosecond);

// The parser alone on the item table already in memory.
void BM_ParseItemTableText(benchmark::State& state) {
  UseShippedContent();
  const std::string text = engine::Resources::load_text("refdata/item").value_or("");
  for (auto _ : state) {
    curio::D2Table t = curio::D2TableMgr::LoadTableByText("item", text, 2, 3);
    benchmark::DoNotOptimize(t.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseItemTableText)->Unit(benchmark::kMicrosecond);

}  // namespace
