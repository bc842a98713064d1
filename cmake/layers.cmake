# One static library per source folder; dependencies point down only (app -> game -> engine).
# Each helper edits only the lines of its own layers. This table is also the include rule: a
# file may include its own layer and the layers it depends on, directly or through others
# (cmake/check_layers.cmake); the build fails on any other include.

# engine: our platform layer, knows nothing of the game.
curio_layer(engine_core      engine/core)
curio_layer(engine_res       engine/res      DEPS engine_core)
curio_layer(engine_scene     engine/scene    DEPS engine_core engine_res)
curio_layer(engine_tween     engine/tween    DEPS engine_scene)
curio_layer(engine_routine   engine/routine  DEPS engine_core)
curio_layer(engine_ui        engine/ui       DEPS engine_scene engine_tween engine_res)
if(EMSCRIPTEN)
  curio_layer(engine_prefs   engine/prefs    DEPS engine_core)
else()
  curio_layer(engine_prefs   engine/prefs    DEPS engine_core SQLite::SQLite3 Threads::Threads)
endif()
curio_layer(engine_ads       engine/ads      DEPS engine_core)
# Sound: OpenAL natively when installed (libopenal-dev), Emscripten's own OpenAL in the browser;
# without it only the null device.
curio_layer(engine_audio     engine/audio    DEPS engine_core)
if(EMSCRIPTEN)
  target_compile_definitions(engine_audio PUBLIC CURIO_HAVE_OPENAL)
  target_link_options(engine_audio INTERFACE -lopenal)
else()
  find_package(OpenAL QUIET)
  if(OPENAL_FOUND)
    target_compile_definitions(engine_audio PUBLIC CURIO_HAVE_OPENAL)
    target_link_libraries(engine_audio PUBLIC ${OPENAL_LIBRARY})
  endif()
endif()
# The engine's frame in its fixed order (UI events ... store commit), for every loop and fixture.
curio_layer(engine_loop      engine/loop     DEPS engine_ui engine_routine engine_prefs engine_ads)
# Headless loop and input injection: no GL, so tests and --headless builds can use it.
curio_layer(engine_headless  engine/platform/headless DEPS engine_loop)
if(CURIO_WITH_GL)
  include(cmake/gl.cmake OPTIONAL)
  curio_layer(engine_render   engine/render   DEPS engine_ui ${CURIO_GL_LIBS})
  curio_layer(engine_platform engine/platform DEPS engine_render engine_headless ${CURIO_WINDOW_LIBS})
  # engine/platform/headless/ is the engine_headless layer; keep its objects out of this one.
  get_target_property(_platform_srcs engine_platform SOURCES)
  list(FILTER _platform_srcs EXCLUDE REGEX "/engine/platform/headless/")
  set_property(TARGET engine_platform PROPERTY SOURCES ${_platform_srcs})
else()
  curio_layer_rule(engine_render   engine/render   DEPS engine_ui)
  curio_layer_rule(engine_platform engine/platform DEPS engine_render engine_headless)
endif()

# game: the game's rules, then its views.
curio_layer(game_frame       game/frame      DEPS engine_scene engine_res engine_tween engine_routine engine_prefs engine_ui)
curio_layer(game_data        game/data       DEPS game_frame engine_prefs)
curio_layer(game_ads         game/ads        DEPS game_data engine_ads)
curio_layer(game_economy     game/economy    DEPS game_ads)
curio_layer(game_model       game/model      DEPS game_economy)
curio_layer(game_views       "game/scene;game/ui" DEPS game_model engine_ui engine_audio)

