# The include check (cmake/check_layers.cmake) on probe files: each wrong-direction kind of
# include is refused, and includes in the layer direction pass (so a check refusing
# everything fails here too).
set(layer_probes
  # name                            expect  from                       include
  "game_frame_to_game_model|reject|game/frame|game/model/world_mgr.h"
  "game_data_to_game_economy|reject|game/data|game/economy/boost_mgr.h"
  "game_model_to_game_scene|reject|game/model|game/scene/camera_mgr.h"
  "game_model_to_game_ui|reject|game/model|game/ui/window_mgr.h"
  "game_economy_to_game_model|reject|game/economy|game/model/world_mgr.h"
  "engine_core_to_engine_scene|reject|engine/core|engine/scene/scene.h"
  "engine_scene_to_engine_ui|reject|engine/scene|engine/ui/canvas.h"
  "engine_render_to_engine_platform|reject|engine/render|engine/platform/platform.h"
  "engine_ui_to_engine_render|reject|engine/ui|engine/render/renderer.h"
  "engine_to_game|reject|engine/tween|game/frame/send.h"
  "game_scene_to_app|reject|game/scene|app/launch.h"
  "engine_prefs_to_engine_scene|reject|engine/prefs|engine/scene/scene.h"
  "headless_to_render|reject|engine/platform/headless|engine/render/renderer.h"
  "engine_to_tests|reject|engine/core|tests/common/game_fixture.h"
  "game_model_to_game_economy|accept|game/model|game/economy/boost_mgr.h"
  "game_ui_to_game_scene|accept|game/ui|game/scene/camera_mgr.h"
  "engine_ui_to_engine_core|accept|engine/ui|engine/core/log.h"
  "engine_platform_to_render|accept|engine/platform|engine/render/renderer.h"
  "app_to_game_ui|accept|app|game/ui/window_mgr.h")
foreach(p IN LISTS layer_probes)
  string(REPLACE "|" ";" f "${p}")
  list(GET f 0 name)
  list(GET f 1 expect)
  list(GET f 2 from)
  list(GET f 3 inc)
  set(test layers.${expect}s.${name})
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DCHECKER=${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
                   -DTABLE=${CURIO_LAYER_TABLE} -DWORK=${CMAKE_BINARY_DIR}/layer_probes/${name}
                   -DFROM=${from} -DINCLUDE=${inc} -DEXPECT=${expect}
                   -P ${CMAKE_SOURCE_DIR}/tests/cmake/layer_probe.cmake)
  set_tests_properties(${test} PROPERTIES LABELS layers)
endforeach()

# Style: every tracked C++ file as .clang-format lays it out, and .clang-tidy's checks on the
# C++ files changed since the merge base with main (scripts/check_style.sh).
add_test(NAME style.clang_format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_style.sh format)
add_test(NAME style.clang_tidy_on_changed_files
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_style.sh tidy ${CMAKE_BINARY_DIR})
set_tests_properties(style.clang_format style.clang_tidy_on_changed_files PROPERTIES LABELS style)
set_tests_properties(style.clang_tidy_on_changed_files PROPERTIES TIMEOUT 900)
