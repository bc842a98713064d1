// Tween records: chunked storage, free list, generations.
#include "engine/tween/tween_pool.h"

namespace engine::tween_detail {

// Hands out tween records by index and takes them back for reuse. An index splits into a chunk
// number and an offset, so adding a chunk leaves existing Record references valid. alloc moves an
// index from free_list to active; mark_dead only flags a record and its parts, and compact later
// releases the flagged roots. release moves the generation on, which is how get refuses a handle
// made for an earlier use.
void TweenPool::grow() {
  const std::size_t base = chunks.size() * kChunk;
  chunks.push_back(std::make_unique<Record[]>(kChunk));
  free_list.reserve(base + kChunk);
  active.reserve(base + kChunk);
  // Pushed highest first, because alloc takes from the back: the first chunk hands out 0, then 1,
  // then 2.
  for (std::size_t i = kChunk; i-- > 0;) free_list.push_back(static_cast<std::uint32_t>(base + i));
}

std::uint32_t TweenPool::alloc(Record::Kind kind, const void* target) {
  if (free_list.empty()) grow();
  const std::uint32_t i = free_list.back();
  free_list.pop_back();
  Record& r = rec(i);
  r.state = Record::State::Alive;
  r.kind = kind;
  r.target = target;
  active.push_back(i);
  return i;
}

void TweenPool::release(std::uint32_t i) {
  Record& r = rec(i);
  for (std::uint32_t c = r.first_child; c != kNone;) {
    // Read before release(c), which resets next_sibling to kNone and would end the walk after one
    // part.
    const std::uint32_t next = rec(c).next_sibling;
    release(c);
    c = next;
  }
  const std::uint32_t gen = r.generation + 1;
  r.access.emplace<std::monostate>();
  r.on_complete = nullptr;
  r.waypoints.clear();
  r.curve.clear();
  r.kind = Record::Kind::None;
  r.started = r.unscaled = r.nested = r.done = r.sealed = r.has_from = false;
  r.busy = r.pending_complete = false;
  r.ease = kDefaultEase;
  r.loop_type = LoopType::Restart;
  r.plays = 1;
  r.play = 0;
  r.duration = r.delay = r.time = r.start_at = r.cursor = r.last_start = 0.0;
  r.parent = r.first_child = r.next_sibling = kNone;
  r.target = nullptr;
  r.link = ObjectRef();
  r.linked = false;
  r.from = r.to = Vec4(0.0f);
  r.shake = ShakeSettings{};
  r.segment = 0;
  // Skips 0 when the counter wraps, so no record ever carries generation 0.
  r.generation = gen == 0 ? 1 : gen;
  r.state = Record::State::Free;
  free_list.push_back(i);
}

Record* TweenPool::get(std::uint32_t i, std::uint32_t gen) {
  if (i / kChunk >= chunks.size()) return nullptr;
  Record& r = rec(i);
  if (r.generation != gen || r.state == Record::State::Free) return nullptr;
  return &r;
}

void TweenPool::mark_dead(std::uint32_t i) {
  Record& r = rec(i);
  r.state = Record::State::Dead;
  for (std::uint32_t c = r.first_child; c != kNone; c = rec(c).next_sibling) mark_dead(c);
}

void TweenPool::compact() {
  std::size_t out = 0;
  for (std::size_t k = 0; k < active.size(); ++k) {
    const std::uint32_t i = active[k];
    Record& r = rec(i);
    if (r.nested) continue;  // owned (and released) by its sequence
    if (r.state == Record::State::Dead) {
      release(i);
      continue;
    }
    // out never runs ahead of k, so survivors can be written into the array still being read.
    active[out++] = i;
  }
  active.resize(out);
}

}  // namespace engine::tween_detail
