# One probe of the include check: a throw-away tree holding FROM/probe.cpp with
# #include "INCLUDE", checked against the build's layer table. EXPECT=reject passes when the
# check fails naming the probe; EXPECT=accept passes when the check lets it through.
#   cmake -DCHECKER=... -DTABLE=... -DWORK=<dir> -DFROM=game/frame -DINCLUDE=game/model/x.h
#         -DEXPECT=reject|accept -P layer_probe.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/${FROM}/probe.cpp "// probe\n#include <vector>\n#include \"${INCLUDE}\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DTABLE=${TABLE} -P ${CHECKER}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(EXPECT STREQUAL "reject")
  if(rc EQUAL 0)
    message(FATAL_ERROR "${FROM} -> ${INCLUDE} passed the layer check")
  endif()
  string(FIND "${err}" "${FROM}/probe.cpp: #include \"${INCLUDE}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check failed without naming the probe:\n${err}")
  endif()
  message(STATUS "rejected as it should be:\n${err}")
elseif(EXPECT STREQUAL "accept")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${FROM} -> ${INCLUDE} is in the layer direction but was refused:\n${err}")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be reject or accept")
endif()
