# Generated content must match its definitions.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME content.generated_files_are_fresh
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/gen_content.py --check)
  set_tests_properties(content.generated_files_are_fresh PROPERTIES LABELS content)
endif()
