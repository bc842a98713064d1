// CPU-side RGBA textures of the UI (sprite atlases, the glyph atlas, the white texel) that the
// renderer uploads: a texture is re-uploaded whenever its version changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using UiTextureId = std::uint32_t;

// Texture 0 always exists: 4 x 4 opaque white texels, for solid quads.
inline constexpr UiTextureId kWhiteTexture = 0;

struct UiTexture {
  UiTextureId id = 0;
  std::string name;  // "white", "font", "atlas:Common", ...
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first, straight alpha
  std::uint64_t version = 1;       // bumped by mark_dirty(); the renderer keeps what it uploaded
  bool linear_filter = true;
  // Rows changed since version dirty_since, [dirty_top, dirty_bottom): a renderer that holds
  // that version sends only those rows again (a glyph or a picture drawn into a large texture);
  // any other sends the whole.
  std::uint64_t dirty_since = 0;
  int dirty_top = 0;
  int dirty_bottom = 1 << 30;
  // Rows from used_rows down hold only the texture's clear value and nothing samples them yet:
  // a first upload sends the rows above only (a large atlas is mostly empty at start).
  int used_rows = 1 << 30;
  void mark_dirty() { mark_dirty(1 << 30); }
  // The whole texture changed; rows from `used` down are cleared.
  void mark_dirty(int used) {
    ++version;
    dirty_top = 0;
    dirty_bottom = 1 << 30;
    used_rows = used;
  }
  void mark_dirty_rows(int top, int bottom) {
    ++version;
    dirty_top = std::min(dirty_top, top);
    dirty_bottom = std::max(dirty_bottom, bottom);
    used_rows = std::max(used_rows, bottom);
  }
  // A renderer now holds the current version.
  void mark_uploaded() {
    dirty_since = version;
    dirty_top = 1 << 30;
    dirty_bottom = 0;
  }
};

class UiTextures {
 public:
  // Creates a cleared (transparent) texture and returns its id.
  static UiTextureId create(std::string name, int width, int height);
  // Nullptr for an unknown id.
  static UiTexture* get(UiTextureId id);
  // Every texture, index = id (removed ones are nullptr).
  static const std::vector<UiTexture*>& all();
  static void remove(UiTextureId id);
};

}  // namespace engine
