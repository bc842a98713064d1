// Cost of one tween step with 1000 running tweens, and proof that a warm pool allocates
// nothing: operator new is counted around the timed loops.
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace {

using engine::TweenGetter;
using engine::TweenManager;
using engine::TweenSetter;
using engine::Vec3;

constexpr int kTweens = 1000;
constexpr float kStep = 1.0f / 60.0f;

void report(benchmark::State& state, long allocations) {
  state.counters["tweens"] = kTweens;
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// 1000 looping float and vector tweens of plain properties, a few inside sequences.
void BM_Step1000ValueTweens(benchmark::State& state) {
  TweenManager m;
  m.reserve(2 * kTweens);
  std::vector<float> f(kTweens);
  std::vector<Vec3> v(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* pf = &f[static_cast<std::size_t>(i)];
    Vec3* pv = &v[static_cast<std::size_t>(i)];
    if (i % 2 == 0) {
      m.to([pf](const float& x) { *pf = x; }, 0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
          .set_loops(-1, engine::LoopType::Yoyo)
          .set_ease(engine::Ease::InOutQuad);
    } else {
      m.to(pv, TweenGetter<Vec3>([pv] { return *pv; }), TweenSetter<Vec3>([pv](const Vec3& x) { *pv = x; }),
           Vec3(1, 2, 3), 0.7f)
          .set_loops(-1)
          .set_ease(engine::Ease::OutBack);
    }
  }
  for (int i = 0; i < 30; ++i) m.step(kStep, kStep);
  const long before = g_allocations;
  for (auto _ : state) m.step(kStep, kStep);
  report(state, g_allocations - before);
}
BENCHMARK(BM_Step1000ValueTweens);

// 1000 short tweens that restart themselves from their completion callback: starting
// tweens costs no allocation either once the pool is warm.
struct Restarter {
  TweenManager* m;
  float* value;
  void operator()() const {
    Restarter next = *this;
    m->to([v = value](const float& x) { *v = x; }, 0.0f, 1.0f, 0.1f).on_complete(next);
  }
};

void BM_Step1000RestartingTweens(benchmark::State& state) {
  TweenManager m;
  m.reserve(2 * kTweens + 256);
  std::vector<float> f(kTweens);
  for (int i = 0; i < kTweens; ++i) Restarter{&m, &f[static_cast<std::size_t>(i)]}();
  for (int i = 0; i < 60; ++i) m.step(kStep, kStep);
  const long before = g_allocations;
  for (auto _ : state) m.step(kStep, kStep);
  report(state, g_allocations - before);
}
BENCHMARK(BM_Step1000RestartingTweens);

// 1000 transform moves and rotations on scene objects (world position: parent chain).
void BM_Step1000TransformTweens(benchmark::State& state) {
  engine::Scene scene;
  TweenManager m;
  m.reserve(2 * kTweens);
  engine::GameObject& root = scene.create("Root");
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform& t = scene.create("Box", &root.transform()).transform();
    if (i % 3 == 0) {
      engine::rotate(t, Vec3(0, 180, 0), 1.0f, engine::RotateMode::Shortest, m).set_loops(-1);
    } else if (i % 3 == 1) {
      engine::move(t, Vec3(static_cast<float>(i), 1, 0), 1.3f, m).set_loops(-1, engine::LoopType::Yoyo);
    } else {
      const Vec3 path[] = {Vec3(1, 1, 0), Vec3(2, 0, 1), Vec3(3, 1, 0)};
      engine::path_move(t, path, 2.0f, 10, m).set_loops(-1);
    }
  }
  for (int i = 0; i < 30; ++i) m.step(kStep, kStep);
  const long before = g_allocations;
  for (auto _ : state) m.step(kStep, kStep);
  report(state, g_allocations - before);
}
BENCHMARK(BM_Step1000TransformTweens);

}  // namespace
