// One frame of the engine's per-frame systems in the one fixed order that the game, the web
// and desktop loops, every fixture and every bench run: UI events, the scene's behaviours,
// tweens, routines, adverts, the store's commit, then destroyed objects freed.
#pragma once

namespace engine {

class Scene;

// Runs after the UI events and before the scene's behaviours. The game's start-up component
// ticks the managers there from inside the scene; a scene without it (fixtures, benches)
// passes the same ticks here. A plain function: calling it allocates nothing.
using FrameHook = void (*)(float dt);

// Time was advanced and engine::Input fed just before; the caller consumes the input edges
// after. scene may be null (a fixture of the rules alone): the UI events, behaviours and the
// destroyed-object flush are skipped, the rest runs.
void run_frame(Scene* scene, float dt, float unscaled_dt, FrameHook before_behaviours = nullptr);

}  // namespace engine
