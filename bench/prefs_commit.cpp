// Cost of one frame's preferences commit (a frame writing 10 keys into a store of 300), with
// the WAL checkpoint on the worker thread (the game's setting) and, for contrast, inside the
// commit as SQLite does by default. Reports p50/p99/p99.9/max per commit; the budget for p99
// is 0.42 ms (5 % of a 120 Hz frame). Also the cost of a flush (quit or background).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Backend { SqliteWorker, SqliteInline, Memory };

constexpr int kStoreKeys = 300;
constexpr int kFrameInts = 8;

struct Bench {
  fs::path dir;
  std::unique_ptr<engine::PrefsStore> store;
  engine::SqlitePrefsStore* sqlite = nullptr;
  std::vector<std::string> keys;
  char gold[32] = {};

  explicit Bench(Backend backend) {
    dir = fs::temp_directory_path() / ("curio-bench-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (backend == Backend::Memory) {
      store = std::make_unique<engine::MemoryPrefsStore>();
    } else {
      engine::SqlitePrefsOptions options;
      options.checkpoint = backend == Backend::SqliteWorker ? engine::SqlitePrefsOptions::Checkpoint::Worker
                                                            : engine::SqlitePrefsOptions::Checkpoint::Inline;
      auto s = engine::SqlitePrefsStore::open(dir / "prefs.db", options);
      sqlite = s.get();
      store = std::move(s);
    }
    for (int i = 0; i < kStoreKeys; ++i) {
      keys.push_back("ITEM_SHOWING_LEVEL_Item" + std::to_string(i));
      store->set_int(keys.back(), i);
    }
    store->set_string("Gold", "500");
    store->set_float("INCOME_TIME", 0.f);
    store->flush();
  }
  ~Bench() {
    store.reset();
    fs::remove_all(dir);
  }

  // What a busy frame writes: eight ints spread over the table, a float and a money text.
  void write_frame(int frame) {
    for (int i = 0; i < kFrameInts; ++i)
      store->set_int(keys[static_cast<std::size_t>((frame * 7 + i * 37) % kStoreKeys)], frame + i);
    store->set_float("INCOME_TIME", static_cast<float>(frame) * 0.016f);
    const auto end = std::to_chars(gold, gold + sizeof gold - 1, 500 + frame * 15).ptr;
    store->set_string("Gold", std::string_view(gold, static_cast<std::size_t>(end - gold)));
  }
};

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

// Frames are paced like a game loop at frame_hz (0: back to back). A held commit (the worker
// catching up, see SqlitePrefsStore) costs nothing and counts in the figures; held_commits
// says how many there were.
void BM_FrameCommit(benchmark::State& state, Backend backend, int frame_hz) {
  engine::Log::set_stderr(false);
  Bench b(backend);
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(state.max_iterations));
  int frame = 0;
  const auto period =
      frame_hz ? std::chrono::nanoseconds(1000000000 / frame_hz) : std::chrono::nanoseconds(0);
  auto next = Clock::now();
  for (auto _ : state) {
    if (frame_hz) {
      next += period;
      std::this_thread::sleep_until(next);
    }
    b.write_frame(++frame);
    const auto t0 = Clock::now();
    b.store->commit();
    const std::chrono::duration<double> d = Clock::now() - t0;
    state.SetIterationTime(d.count());
    us.push_back(d.count() * 1e6);
  }
  state.counters["p50_us"] = percentile(us, 0.50);
  state.counters["p99_us"] = percentile(us, 0.99);
  state.counters["p99.9_us"] = percentile(us, 0.999);
  state.counters["max_us"] = *std::max_element(us.begin(), us.end());
  state.counters["over_420us"] =
      static_cast<double>(std::count_if(us.begin(), us.end(), [](double x) { return x > 420; }));
  if (b.sqlite) {
    state.counters["worker_checkpoints"] = b.sqlite->worker_checkpoints();
    state.counters["held_commits"] = b.sqlite->held_commits();
    std::error_code ec;
    const auto wal = fs::file_size(b.dir / "prefs.db-wal", ec);
    state.counters["wal_kib_at_end"] = ec ? 0.0 : static_cast<double>(wal) / 1024.0;
  }
  engine::Log::set_stderr(true);
}

// Quit or background: commit and checkpoint the log of the last frames into the database.
void BM_FlushAfterFrames(benchmark::State& state) {
  engine::Log::set_stderr(false);
  Bench b(Backend::SqliteWorker);
  std::vector<double> us;
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      b.write_frame(++frame);
      b.store->commit();
    }
    b.write_frame(++frame);
    const auto t0 = Clock::now();
    b.store->flush();
    const std::chrono::duration<double> d = Clock::now() - t0;
    state.SetIterationTime(d.count());
    us.push_back(d.count() * 1e6);
  }
  state.counters["p50_us"] = percentile(us, 0.50);
  state.counters["max_us"] = *std::max_element(us.begin(), us.end());
  engine::Log::set_stderr(true);
}

}  // namespace

// A game loop at 120 Hz, every frame writing (the income timer does): the log passes the
// 1000-page checkpoint mark about every 8 s. Then 1 kHz, harsher than any display, so more
// checkpoints fall into the run. Each commit appends one to three pages.
BENCHMARK_CAPTURE(BM_FrameCommit, sqlite_worker_checkpoint_120Hz, Backend::SqliteWorker, 120)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameCommit, sqlite_inline_checkpoint_120Hz, Backend::SqliteInline, 120)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameCommit, sqlite_worker_checkpoint_1kHz, Backend::SqliteWorker, 1000)
    ->UseManualTime()
    ->Iterations(8000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameCommit, sqlite_inline_checkpoint_1kHz, Backend::SqliteInline, 1000)
    ->UseManualTime()
    ->Iterations(8000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameCommit, memory, Backend::Memory, 0)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlushAfterFrames)
    ->Arg(60)
    ->Arg(600)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
