# The packed templates (scripts/pack_templates.py): made by every build from the JSON under
# content/, never committed. Native builds read them from ${CURIO_PACKED_DIR} beside the
# program; the browser's package is a staged copy of content/ with each template's JSON
# replaced by its packed form.
include_guard(GLOBAL)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE CURIO_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(_pack_script ${CMAKE_SOURCE_DIR}/scripts/pack_templates.py)
if(EMSCRIPTEN)
  set(CURIO_PACKED_DIR ${CMAKE_BINARY_DIR}/web_content CACHE INTERNAL "")
  set(_pack_args --stage)
else()
  set(CURIO_PACKED_DIR ${CMAKE_BINARY_DIR}/packed CACHE INTERNAL "")
  set(_pack_args)
endif()
set(CURIO_PACKED_STAMP ${CMAKE_BINARY_DIR}/packed_content.stamp CACHE INTERNAL "")
add_custom_command(OUTPUT ${CURIO_PACKED_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${_pack_script} ${_pack_args} ${CMAKE_SOURCE_DIR}/content
          ${CURIO_PACKED_DIR} ${CURIO_PACKED_STAMP}
  DEPENDS ${_pack_script} ${CURIO_CONTENT_FILES}
  COMMENT "Packing the content's templates"
  VERBATIM)
add_custom_target(curio_packed_content DEPENDS ${CURIO_PACKED_STAMP})
