# Generated content must match its definitions.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME content.generated_files_are_fresh
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/gen_content.py --check)
  set_tests_properties(content.generated_files_are_fresh PROPERTIES LABELS content)
  add_test(NAME content.meshes_on_layers_their_cameras_draw
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/content/camera_layers_test.py)
  set_tests_properties(content.meshes_on_layers_their_cameras_draw PROPERTIES LABELS content)
  add_test(NAME content.player_texts_come_from_the_text_table
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/content/player_texts_test.py)
  set_tests_properties(content.player_texts_come_from_the_text_table PROPERTIES LABELS content)
endif()
