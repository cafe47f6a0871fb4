# SPDX-License-Identifier: MIT
# Fails unless the DLL exports exactly the five functions by plain name,
# imports from KERNEL32 and msvcrt only, and holds no code of the compiler's
# C++ runtime, emulated thread-local storage or unwinder (which, linked in,
# would take a TLS slot or keep state that outlives an unload). Run with
# -DDLL=<file> -DOBJDUMP=<objdump> -DNM=<nm>.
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

# Symbols defined in the DLL, not the start-up code's weak references to
# frame registration (".weak." aliases), which it looks for at run time in a
# libgcc DLL if one happens to be loaded.
execute_process(COMMAND ${NM} --defined-only ${DLL} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${DLL}")
endif()
string(REGEX MATCHALL
  "\n[0-9a-fA-F]+ [A-Za-z] [^.\n][^\n]*(emutls|_Unwind_|register_frame_info|gxx_personality|__cxa_|_ZSt|_ZNSt|__gnu_cxx|pthread_)[^\n]*"
  runtime "\n${symbols}")
if(runtime)
  list(LENGTH runtime count)
  list(SUBLIST runtime 0 5 shown)
  message(FATAL_ERROR "holds ${count} symbols of runtime code, among them [${shown}]")
endif()
message(STATUS "exports: ${exports}; imports: ${imports}")
