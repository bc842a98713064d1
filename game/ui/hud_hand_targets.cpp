/*
 * Keeps one process-wide table of functions, indexed by HandTarget, that are called anew on each
 * resolve, so the answer can change between calls. SetHandTarget stores a function and raises the
 * entry's generation; HandTargetSlot remembers that number as proof that the entry is still its
 * own.
 */
#include "game/ui/hud_hand_targets.h"

#include <array>

#include "engine/core/log.h"

namespace curio {
namespace {

struct Slot {
  HandTargetFn fn;
  unsigned generation = 0;  // bumped on every install, so a stale HandTargetSlot clears nothing
};

using SlotArray = std::array<Slot, static_cast<std::size_t>(HandTarget::Count)>;

SlotArray& Slots() {
  // Never destroyed: a window torn down during exit still empties its slot safely.
  static SlotArray* slots = new SlotArray();
  return *slots;
}

Slot* SlotOf(HandTarget target) {
  const auto i = static_cast<std::size_t>(target);
  if (target == HandTarget::None || i >= Slots().size()) return nullptr;
  return &Slots()[i];
}

}  // namespace

engine::Transform* ResolveHandTarget(HandTarget target) {
  Slot* s = SlotOf(target);
  return s != nullptr && s->fn ? s->fn() : nullptr;
}

bool HasHandTarget(HandTarget target) {
  Slot* s = SlotOf(target);
  return s != nullptr && static_cast<bool>(s->fn);
}

void SetHandTarget(HandTarget target, HandTargetFn fn) {
  Slot* s = SlotOf(target);
  if (s == nullptr) {
    engine::Log::error("hand: no slot for this target");
    return;
  }
  s->fn = std::move(fn);
  ++s->generation;
}

void ClearHandTarget(HandTarget target) { SetHandTarget(target, nullptr); }

void ClearHandTargets() {
  for (Slot& s : Slots()) {
    s.fn = nullptr;
    ++s.generation;
  }
}

// The generation is read after SetHandTarget has raised it, so it names this installation.
void HandTargetSlot::Install(HandTarget target, HandTargetFn fn) {
  Clear();
  SetHandTarget(target, std::move(fn));
  if (Slot* s = SlotOf(target)) {
    target_ = target;
    generation_ = s->generation;
  }
}

// If A installs at generation 1 and B then replaces it at 2, A's Clear finds 2 instead of 1 and
// leaves B's function alone.
void HandTargetSlot::Clear() {
  Slot* s = SlotOf(target_);
  if (s != nullptr && s->generation == generation_) {
    s->fn = nullptr;
    ++s->generation;
  }
  target_ = HandTarget::None;
}

}  // namespace curio
