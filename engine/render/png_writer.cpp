// The one translation unit that holds stb_image_write's implementation.
#include "engine/render/png_writer.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/log.h"

namespace engine {

// Checks that the buffer holds at least width * height * 4 bytes, then has stb encode and save it
// with tightly packed rows of width * 4 bytes. The sizes are widened to size_t before they are
// multiplied, so a large picture cannot overflow int in the check. Bytes beyond the picture are
// ignored. Success and both kinds of failure are logged, so callers need only the result.
bool write_png_file(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::error("Screenshot: no pixels to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::error("Screenshot: cannot write " + path);
    return false;
  }
  Log::info("Screenshot: wrote " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  return true;
}

}  // namespace engine
