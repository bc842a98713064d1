// `curio --export FILE` and `curio --import FILE`: the saved game as a text code, without
// starting the game.
#pragma once

#include "app/options.h"

namespace curio {

// The exit code: 0 when done, 1 when the code was refused or a file could not be written or
// read (with the reason on stderr; a refused import changes nothing).
int RunExport(const Options& options);
int RunImport(const Options& options);

}  // namespace curio
