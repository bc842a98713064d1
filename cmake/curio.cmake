# Shared build settings and the helpers that declare one library per source folder.
include_guard(GLOBAL)

include(${CMAKE_SOURCE_DIR}/cmake/packed_content.cmake)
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
  curio_layer_rule(${target} "${folder}" DEPS ${L_DEPS})
endfunction()

# curio_layer_rule(<target> <folder> [DEPS <targets...>])
# Records a layer for the include check without building it (curio_layer records its own): the
# windowed layers are recorded in builds without GL too, so the check means the same in all.
function(curio_layer_rule target folder)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  get_property(known GLOBAL PROPERTY CURIO_LAYER_RULE_TARGETS)
  if(target IN_LIST known)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY CURIO_LAYER_RULE_TARGETS ${target})
  set_property(GLOBAL PROPERTY CURIO_LAYER_RULE_FOLDERS_${target} "${folder}")
  set_property(GLOBAL PROPERTY CURIO_LAYER_RULE_DEPS_${target} "${L_DEPS}")
endfunction()

# Writes the table the include check reads: per layer, its folders and every folder it may
# include from (its own and those of the layers it depends on, directly or through others;
# dependencies that are not layers, such as SQLite, are left out). One line a layer:
#   <target>|<folder>,<folder>|<allowed folder>,<allowed folder>,...
function(curio_write_layer_table file)
  get_property(targets GLOBAL PROPERTY CURIO_LAYER_RULE_TARGETS)
  set(out "")
  foreach(t IN LISTS targets)
    set(seen ${t})
    set(queue ${t})
    while(queue)
      list(POP_FRONT queue cur)
      get_property(deps GLOBAL PROPERTY CURIO_LAYER_RULE_DEPS_${cur})
      foreach(d IN LISTS deps)
        if(d IN_LIST targets AND NOT d IN_LIST seen)
          list(APPEND seen ${d})
          list(APPEND queue ${d})
        endif()
      endforeach()
    endwhile()
    set(allowed "")
    foreach(s IN LISTS seen)
      get_property(f GLOBAL PROPERTY CURIO_LAYER_RULE_FOLDERS_${s})
      list(APPEND allowed ${f})
    endforeach()
    get_property(own GLOBAL PROPERTY CURIO_LAYER_RULE_FOLDERS_${t})
    string(REPLACE ";" "," own "${own}")
    string(REPLACE ";" "," allowed "${allowed}")
    string(APPEND out "${t}|${own}|${allowed}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${out}")
endfunction()

# A wrong-direction include fails the build: every #include "..." of every source and header
# of a layer must name a file of that layer or of a layer below it in the table (see
# curio_write_layer_table and cmake/check_layers.cmake).
set(CURIO_LAYER_TABLE ${CMAKE_BINARY_DIR}/layer_table.txt CACHE INTERNAL "")
add_custom_target(curio_check_layers
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DTABLE=${CURIO_LAYER_TABLE}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking include directions between layers")
