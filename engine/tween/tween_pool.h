// The tween manager's pool of records (internal): records live in fixed chunks so their
// addresses never move, freed records are reused, and a handle's generation tells a reused
// record from the one it was made for.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_record.h"

namespace engine::tween_detail {

class TweenPool {
 public:
  Record& rec(std::uint32_t i) { return chunks[i / kChunk][i % kChunk]; }
  const Record& rec(std::uint32_t i) const { return chunks[i / kChunk][i % kChunk]; }

  // One more chunk of free records.
  void grow();
  // A free record of that kind, alive and listed in `active`.
  std::uint32_t alloc(Record::Kind kind, const void* target);
  // Back to the free list with its parts, every field reset and its generation moved on.
  void release(std::uint32_t i);
  // The record behind a handle, or null when it was released or reused since.
  Record* get(std::uint32_t i, std::uint32_t gen);
  // Dead with its parts (released by the next compact()).
  void mark_dead(std::uint32_t i);
  bool alive(std::uint32_t i) const { return rec(i).state == Record::State::Alive; }
  // Releases the dead roots and drops them from `active`, keeping the order of the rest.
  void compact();
  std::size_t capacity() const { return chunks.size() * kChunk; }

  std::vector<std::unique_ptr<Record[]>> chunks;
  std::vector<std::uint32_t> free_list;
  std::vector<std::uint32_t> active;  // roots, in creation order
};

}  // namespace engine::tween_detail
