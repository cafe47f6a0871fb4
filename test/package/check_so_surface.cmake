# SPDX-License-Identifier: MIT
# Fails unless the shared library defines exactly the five functions for
# others to use. Run with -DSO=<file> -DNM=<nm>.
execute_process(COMMAND ${NM} -D --defined-only ${SO} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${SO}")
endif()
string(REGEX MATCHALL "[^\n]+" rows "${dump}")
set(exports)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${row}")
  string(REGEX REPLACE "@.*" "" name "${name}")
  list(APPEND exports "${name}")
endforeach()
list(SORT exports)
set(expected KwIniFileClose KwIniFileGetInt KwIniFileGetIntWithDefault KwIniFileGetString KwIniFileOpen)
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "exports are [${exports}], expected [${expected}]")
endif()
