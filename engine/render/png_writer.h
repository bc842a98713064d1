// PNG files of RGBA pixels (screenshots) through stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// rgba: width * height * 4 bytes, top row first. Logs and returns false when it cannot write.
bool write_png_file(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
