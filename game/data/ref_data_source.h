// Where the loader gets a table's text: the asset loader's "refdata/" folder.
#pragma once

#include <functional>
#include <string_view>

#include "game/data/d2_table_mgr.h"

namespace curio {

// Loads "refdata/" + name and calls callback at once with the resource, or with nullptr after
// logging "Failed Load_RefData from " + path.
void LoadRefDataResource(std::string_view name, const std::function<void(const TextResource*)>& callback);

}  // namespace curio
