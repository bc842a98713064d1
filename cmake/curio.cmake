# Shared build settings and the helpers that declare one library per source folder.
include_guard(GLOBAL)

if(EMSCRIPTEN)
  include(${CMAKE_SOURCE_DIR}/cmake/web.cmake OPTIONAL)
else()
  find_package(SQLite3 REQUIRED)
  find_package(Threads REQUIRED)
endif()

# Header-only third-party libraries, always as system includes (GLM trips C++20 warnings).
add_library(curio_thirdparty INTERFACE)
if(EMSCRIPTEN AND CURIO_WEB_INCLUDE_DIR)
  target_include_directories(curio_thirdparty SYSTEM INTERFACE ${CURIO_WEB_INCLUDE_DIR})
endif()
target_compile_definitions(curio_thirdparty INTERFACE FMT_HEADER_ONLY GLM_FORCE_XYZW_ONLY
  GLM_ENABLE_EXPERIMENTAL)

add_library(curio_warnings INTERFACE)
target_compile_options(curio_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference
  -Wno-deprecated-declarations)
if(CURIO_WERROR)
  target_compile_options(curio_warnings INTERFACE -Werror)
endif()
if(CURIO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

set(CURIO_ALL_LAYERS "" CACHE INTERNAL "")

# curio_layer(<target> <folder> [DEPS <targets...>])
# Every .cpp under <folder> (recursively) goes into the static library <target>.
# <folder> may be a list of folders. Sources inside a folder that an earlier layer already
# claimed (a sub-folder declared as its own layer) are left to that layer.
function(curio_layer target folder)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  set(srcs "")
  foreach(f IN LISTS folder)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${f}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  get_property(claimed GLOBAL PROPERTY CURIO_LAYER_FOLDERS)
  foreach(entry IN LISTS claimed)
    string(REGEX REPLACE "^[^=]*=" "" other "${entry}")
    string(REPLACE "," ";" other "${other}")
    foreach(o IN LISTS other)
      list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${o}/")
    endforeach()
  endforeach()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} ${scope} curio_thirdparty ${L_DEPS})
  if(srcs)
    target_link_libraries(${target} PRIVATE curio_warnings)
    add_dependencies(${target} curio_check_layers)
  endif()
  string(REPLACE ";" "," folders "${folder}")
  set_property(GLOBAL APPEND PROPERTY CURIO_LAYER_FOLDERS "${target}=${folders}")
  set(CURIO_ALL_LAYERS ${CURIO_ALL_LAYERS} ${target} CACHE INTERNAL "")
endfunction()

# A wrong-direction include fails the build.
add_custom_target(curio_check_layers
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking include directions between layers")

# Kept for readability in layers.cmake: every layer with sources under tests/<folder> gets a
# test executable test_<target> (see cmake/tests.cmake), whether or not it is listed here.
function(curio_layer_tests target)
endfunction()
