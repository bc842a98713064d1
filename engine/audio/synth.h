// Renders a SoundDesc to 16-bit mono samples. Pure and deterministic: the same description at
// the same rate gives the same samples (noise comes from the description's seed).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/sound_desc.h"

namespace engine {

inline constexpr int kSynthRate = 22050;

// length × rate samples. A looping sound's voices wrap around its end, so it repeats without
// a seam.
std::vector<std::int16_t> synthesize(const SoundDesc& desc, int rate = kSynthRate);

}  // namespace engine
