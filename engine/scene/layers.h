// The 32 render layers by name. Cameras draw the layers in their culling mask; ray casts take a
// layer mask. An object is on exactly one layer (index 0..31).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kRepair = 6;  // the dragged repair piece, drawn by the repair camera
  static constexpr int kBox = 7;     // warehouse boxes
  static constexpr int kPiece = 8;   // item pieces
  static constexpr int kShow = 9;    // the museum
  static constexpr int kMap = 10;    // world map squares
  static constexpr int kCar = 11;
  static constexpr int kPointer = 12;  // the tutorial pointer, drawn by the guide camera
  static constexpr int kFX = 13;       // effects of the warehouse effects camera
  static constexpr int kWareHouse = 14;
  static constexpr int kSell = 15;
  static constexpr int kWorldUI = 16;  // canvases and labels placed in the 3D world

  static constexpr LayerMask kAll = 0xFFFFFFFFu;
  // What ray casts hit unless told otherwise: every layer but "Ignore Raycast".
  static constexpr LayerMask kDefaultRaycast = ~(1u << kIgnoreRaycast);

  // Index of a named layer, -1 for an unknown or empty name.
  static int index(std::string_view name);
  // Name of layer i ("" for unnamed or out-of-range layers).
  static std::string_view name(int i);
  static constexpr LayerMask bit(int i) { return (i >= 0 && i < kCount) ? (1u << i) : 0u; }
  // Mask of the named layers; unknown names add nothing.
  static LayerMask mask(std::initializer_list<std::string_view> names);
  static constexpr bool contains(LayerMask mask, int layer) { return (mask & bit(layer)) != 0; }
};

}  // namespace engine
