// ToolMgr::ACNum per call: short money texts for prices and amounts shown on the HUD.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "game/data/ref_units.h"
#include "game/economy/tool_mgr.h"

namespace {

void FillUnits() {
  if (!curio::RefUnits::cacheMap.empty()) return;
  const char* parts[] = {"K", "M", "B", "T", "aa", "bb"};
  for (int i = 0; i < 6; ++i) {
    auto u = std::make_unique<curio::RefUnits>();
    u->UnitsID = i;
    u->Part = parts[i];
    curio::RefUnits::cacheMap.Set(i, std::move(u));
  }
}

const double kAmounts[] = {0, 999, 12.34, 1234, 123456, 120960, 999999, 2500000, 7.5e12, -42};

// The returning form: allocates its text as callers of the windows do.
void BM_ACNum(benchmark::State& state) {
  FillUnits();
  const curio::ToolMgr& tool = curio::ToolMgr::Instance();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = tool.ACNum(kAmounts[i++ % std::size(kAmounts)], true, false, 3);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ACNum);

// Into a reused buffer: no allocation once the buffer has grown.
void BM_ACNumIntoBuffer(benchmark::State& state) {
  FillUnits();
  const curio::ToolMgr& tool = curio::ToolMgr::Instance();
  std::string out;
  out.reserve(32);
  std::size_t i = 0;
  for (auto _ : state) {
    tool.ACNum(out, kAmounts[i++ % std::size(kAmounts)], true, false, 3);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ACNumIntoBuffer);

}  // namespace
