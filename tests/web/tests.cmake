# The browser test (label "web"): builds the web version and drives it in Debian's Chromium.
find_program(CURIO_CHROMIUM NAMES chromium chromium-browser)
find_program(CURIO_EMCC emcc)
find_program(CURIO_NODE node)
if(CURIO_CHROMIUM AND CURIO_EMCC AND CURIO_NODE)
  add_test(NAME web_browser COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/run.sh)
  set_tests_properties(web_browser PROPERTIES LABELS web TIMEOUT 2400 RUN_SERIAL TRUE)
endif()
