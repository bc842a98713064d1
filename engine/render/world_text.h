// World-space text labels: laid out once per text and raster size (kept between frames), drawn
// as glyph quads from the shared glyph atlas.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Camera;
class QuadBatch;
class TextLabel;

class WorldText {
 public:
  void reserve(std::size_t labels) { cache_.reserve(labels); }
  // Adds the label's glyphs (model: label space -> world) to the batch, rasterised at about
  // the size the camera shows them on a framebuffer framebuffer_h pixels tall, for crisp text.
  // Returns the number of glyphs.
  int draw(const TextLabel& label, const Mat4& model, const Camera& camera, int framebuffer_h,
           QuadBatch& quads, std::uint64_t frame);
  // Forgets labels not drawn for more than keep_frames.
  void prune(std::uint64_t frame, std::uint64_t keep_frames);
  void clear() { cache_.clear(); }

 private:
  struct Entry {
    std::uint64_t object_id = 0;
    std::string text;
    TextStyle style;
    std::uint64_t generation = 0;
    std::uint64_t last_frame = 0;
    TextLayout layout;
  };
  std::unordered_map<const TextLabel*, Entry> cache_;
};

}  // namespace engine
