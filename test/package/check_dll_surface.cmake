# SPDX-License-Identifier: MIT
# Fails unless the DLL exports exactly the five functions by plain name and
# imports from system DLLs only. Run with -DDLL=<file> -DOBJDUMP=<objdump>.
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()

# Square brackets would upset CMake lists, so they go first. The export
# table's rows read "<   0> Name".
string(REPLACE "[" "<" dump "${dump}")
string(REPLACE "]" ">" dump "${dump}")
string(REGEX MATCHALL "\t< *[0-9]+> [A-Za-z_][A-Za-z0-9_@]*\n" rows "${dump}")
set(exports)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\t< *[0-9]+> ([^\n]*)\n" "\\1" name "${row}")
  list(APPEND exports "${name}")
endforeach()
set(expected KwIniFileClose KwIniFileGetInt KwIniFileGetIntWithDefault KwIniFileGetString KwIniFileOpen)
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "exports are [${exports}], expected [${expected}]")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(import IN LISTS imports)
  string(SUBSTRING "${import}" 10 -1 dll)
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^(kernel32|msvcrt)\\.dll$")
    message(FATAL_ERROR "imports ${dll}, which is not a system DLL")
  endif()
endforeach()
message(STATUS "exports: ${exports}; imports: ${imports}")
