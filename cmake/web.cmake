# The browser build (emcmake cmake): WebGL2 through Emscripten, the localStorage store, and the
# content and subset fonts packed into curio.data. Included by cmake/curio.cmake when EMSCRIPTEN.
include_guard(GLOBAL)

# Emscripten must not see /usr/include (the host's C library headers): give it a folder of
# links to just the header-only libraries we use.
set(CURIO_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web_include)
file(MAKE_DIRECTORY ${CURIO_WEB_INCLUDE_DIR})
foreach(lib glm nlohmann fmt tweeny stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "web build: /usr/include/${lib} is missing (install its -dev package)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${CURIO_WEB_INCLUDE_DIR}/${lib} SYMBOLIC)
endforeach()

# libc++ of Emscripten 3.1.6 has coroutines only as <experimental/coroutine> and warns that
# it is deprecated; that warning must not fail -Werror builds.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
# Optimised for speed, not size: -Os left the start-up's loops (template decoding, texture
# fills, glyph rasterising) a call per element and the world's first frame ~20% later, for
# ~95 KB less gzip download (the whole stays under 1 MB).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-O2)
endif()

set(CURIO_WEB_FONT_DIR "${CMAKE_BINARY_DIR}/fonts" CACHE PATH
    "Subset fonts packed as content/fonts (made by scripts/subset_fonts.sh)")

# curio_web_executable(<target>): .js + .wasm + .data next to our own HTML page.
function(curio_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(flags
    -sUSE_GLFW=3 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[ccall]
    # SHELL: keeps CMake from merging the repeated --preload-file options into one.
    "SHELL:--preload-file ${CURIO_PACKED_DIR}@/content")
  if(EXISTS ${CURIO_WEB_FONT_DIR})
    list(APPEND flags "SHELL:--preload-file ${CURIO_WEB_FONT_DIR}@/content/fonts")
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "Release" OR CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
    list(APPEND flags -O2 --closure=0)
  endif()
  target_link_options(${target} PRIVATE ${flags})
  # The package is made at link time: a content change must link again.
  add_dependencies(${target} curio_packed_content)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CURIO_PACKED_STAMP})
  # The page: our own shell, copied next to the program.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/engine/platform/web/index.html
            $<TARGET_FILE_DIR:${target}>/index.html)
endfunction()
