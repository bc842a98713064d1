// Routine objects, their waits and the pool their coroutine frames come from.
#include "engine/routine/routine.h"

#include <array>
#include <new>

#include "engine/core/log.h"

namespace engine {
namespace {

std::uint64_t g_next_id = 1;

// Coroutine frames by power-of-two size class; freed blocks wait for the next routine of
// their class. Main thread only, like every routine.
class FramePool {
 public:
  static constexpr std::size_t kMinShift = 6;   // 64 bytes
  static constexpr std::size_t kMaxShift = 13;  // 8 KiB; larger frames go to the heap
  static constexpr std::size_t kClasses = kMaxShift - kMinShift + 1;

  void* take(std::size_t size) {
    const std::size_t c = size_class(size);
    if (c >= kClasses) return ::operator new(size);
    if (Block* b = free_[c]) {
      free_[c] = b->next;
      return b;
    }
    return ::operator new (std::size_t{1} << (c + kMinShift));
  }

  void give(void* p, std::size_t size) noexcept {
    const std::size_t c = size_class(size);
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    Block* b = static_cast<Block*>(p);
    b->next = free_[c];
    free_[c] = b;
  }

  ~FramePool() {
    for (Block*& head : free_) {
      while (head) {
        Block* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }

 private:
  struct Block {
    Block* next;
  };
  static std::size_t size_class(std::size_t size) {
    std::size_t c = 0;
    while ((std::size_t{1} << (c + kMinShift)) < size) ++c;
    return c;
  }
  std::array<Block*, kClasses> free_{};
};

FramePool& frame_pool() {
  // Never destroyed: frames may still be released by runners during static destruction.
  static FramePool* pool = new FramePool();
  return *pool;
}

}  // namespace

Routine::promise_type::promise_type() : id(g_next_id++) {}

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

void Routine::promise_type::unhandled_exception() noexcept {
  Log::error("routine: an exception left a routine; the routine ends");
}

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) noexcept {
  wait = WaitKind::Seconds;
  wait_seconds = static_cast<double>(w.seconds);
  unscaled = w.unscaled;
  waited = 0.0;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitFrame) noexcept {
  wait = WaitKind::Frame;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitRoutine w) noexcept {
  wait = WaitKind::Routine;
  wait_routine = w.id;
  return {};
}

void* Routine::promise_type::operator new(std::size_t size) { return frame_pool().take(size); }

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  frame_pool().give(p, size);
}

Routine::Routine(Handle h) : handle_(h), id_(h ? h.promise().id : 0) {}

Routine::Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, Handle{})), id_(o.id_) {}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, Handle{});
    id_ = o.id_;
  }
  return *this;
}

Routine::~Routine() {
  // A routine never handed to a runner never ran; its frame is ours to free.
  if (handle_) handle_.destroy();
}

Routine::Handle Routine::release() { return std::exchange(handle_, Handle{}); }

}  // namespace engine
