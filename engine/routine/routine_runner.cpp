// Starting, stopping and resuming timed routines.
#include "engine/routine/routine_runner.h"

#include "engine/core/log.h"

namespace engine {
namespace {
// Frame times summed in float fall a hair short of the exact total; forgive that much.
constexpr double kWaitEpsilon = 1e-5;
}  // namespace

RoutineRunner::RoutineRunner() { entries_.reserve(64); }

RoutineRunner::~RoutineRunner() { stop_all(); }

RoutineRunner& RoutineRunner::global() {
  // Never destroyed: a routine's locals may reach other globals that are already gone at exit.
  static RoutineRunner* runner = new RoutineRunner();
  return *runner;
}

RoutineHandle RoutineRunner::start(Routine routine, std::string_view name) {
  if (!routine.handle_) {
    Log::error("routine is null");
    return {};
  }
  const std::uint64_t id = routine.id();
  Entry e;
  e.handle = routine.release();
  e.id = id;
  e.name.assign(name);
  entries_.push_back(std::move(e));
  run(entries_.size() - 1);
  return RoutineHandle{id};
}

bool RoutineRunner::run(std::size_t index) {
  Routine::Handle h = entries_[index].handle;  // not const: older libc++ resume() is not
  const std::uint64_t id = entries_[index].id;
  stack_.push_back(id);
  h.resume();  // may start or stop other routines; entries_ may grow
  stack_.pop_back();
  Entry& e = entries_[index];
  if (!e.handle) return false;  // destroyed meanwhile (cannot happen while on the stack)
  if (h.done() || e.stopped) {
    destroy(e);
    return false;
  }
  // Waits never count the frame in which they begin (see the header).
  h.promise().wait_begin_pass = in_pass_ ? pass_ : pass_ + 1;
  return true;
}

void RoutineRunner::destroy(Entry& e) {
  Routine::Handle h = e.handle;
  e.handle = {};
  e.stopped = true;
  if (h) h.destroy();  // locals' destructors may start or stop routines: e is not used again
}

RoutineRunner::Entry* RoutineRunner::find(std::uint64_t id) {
  for (Entry& e : entries_)
    if (e.id == id && e.handle) return &e;
  return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::find(std::uint64_t id) const {
  for (const Entry& e : entries_)
    if (e.id == id && e.handle) return &e;
  return nullptr;
}

bool RoutineRunner::on_stack(std::uint64_t id) const {
  for (const std::uint64_t s : stack_)
    if (s == id) return true;
  return false;
}

bool RoutineRunner::stop(RoutineHandle handle) {
  if (handle.id == 0) return false;
  Entry* e = find(handle.id);
  if (e == nullptr || e->stopped) return false;
  if (on_stack(handle.id)) {
    e->stopped = true;  // ends when it next suspends
    return true;
  }
  destroy(*e);
  return true;
}

bool RoutineRunner::stop(const Routine& routine) { return stop(RoutineHandle{routine.id()}); }

int RoutineRunner::stop(std::string_view name) {
  int stopped = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].handle || entries_[i].stopped || entries_[i].name != name) continue;
    if (stop(RoutineHandle{entries_[i].id})) ++stopped;
  }
  return stopped;
}

void RoutineRunner::stop_all() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].handle && !entries_[i].stopped) stop(RoutineHandle{entries_[i].id});
  }
  if (!in_pass_ && stack_.empty()) compact();
}

bool RoutineRunner::is_running(RoutineHandle handle) const {
  const Entry* e = find(handle.id);
  return e != nullptr && !e->stopped;
}

std::size_t RoutineRunner::running_count() const {
  std::size_t n = 0;
  for (const Entry& e : entries_)
    if (e.handle && !e.stopped) ++n;
  return n;
}

void RoutineRunner::resume(float dt, float unscaled_dt) {
  if (in_pass_ || !stack_.empty()) {
    Log::error("routine: resume called from inside a routine; ignored");
    return;
  }
  in_pass_ = true;
  ++pass_;
  const std::size_t n = entries_.size();  // routines started in this pass wait for the next
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].handle || entries_[i].stopped) continue;
    Routine::promise_type& p = entries_[i].handle.promise();
    if (p.wait_begin_pass >= pass_) continue;
    bool ready = true;
    switch (p.wait) {
      case Routine::WaitKind::None:
      case Routine::WaitKind::Frame:
        break;
      case Routine::WaitKind::Seconds:
        p.waited += static_cast<double>(p.unscaled ? unscaled_dt : dt);
        ready = p.waited + kWaitEpsilon >= p.wait_seconds;
        break;
      case Routine::WaitKind::Routine:
        ready = !is_running(RoutineHandle{p.wait_routine});
        break;
    }
    if (!ready) continue;
    p.wait = Routine::WaitKind::None;
    run(i);
  }
  in_pass_ = false;
  compact();
}

void RoutineRunner::compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].handle) continue;
    if (out != i) entries_[out] = std::move(entries_[i]);
    ++out;
  }
  entries_.resize(out);
}

}  // namespace engine
