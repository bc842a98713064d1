// Where saved state lives on desktop: --data-dir, else $XDG_DATA_HOME/curio, else
// ~/.local/share/curio.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Resolves the data dir and creates it. A dir that cannot be created is logged as an error and
// still returned (opening files in it will then fail and be handled there).
std::filesystem::path data_dir(std::string_view override_dir = {});

}  // namespace engine
