// The named render layers.
#include "engine/scene/layers.h"

#include <array>

namespace engine {
namespace {

// Maps between layer names, indices and mask bits through one fixed table. An entry's position is
// its layer index, so the order must agree with the constants in the header, and renaming an entry
// changes which templates and masks find it. Slots with an empty text are layers without a name,
// which can still be used by number.
constexpr std::array<std::string_view, Layers::kCount> kNames = {"Default",
                                                                 "TransparentFX",
                                                                 "Ignore Raycast",
                                                                 "",
                                                                 "Water",
                                                                 "UI",
                                                                 "Repair",
                                                                 "Box",
                                                                 "Piece",
                                                                 "Show",
                                                                 "Map",
                                                                 "Car",
                                                                 "Pointer",
                                                                 "FX",
                                                                 "WareHouse",
                                                                 "Sell",
                                                                 "WorldUI",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 ""};

}  // namespace

int Layers::index(std::string_view name) {
  // Without this an empty name would match the first unnamed slot and return 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    // The match is exact, including case: "Water" gives 4, while "water" falls through to -1.
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view Layers::name(int i) {
  if (i < 0 || i >= kCount) return {};
  return kNames[static_cast<std::size_t>(i)];
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  // An unknown name gives index -1, which bit turns into 0. {"Default", "Water"} gives 1 | 16 =
  // 17, and an empty list gives 0, a mask that contains no layer.
  for (auto n : names) m |= bit(index(n));
  return m;
}

}  // namespace engine
