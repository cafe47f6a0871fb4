# SPDX-License-Identifier: MIT
# Fails unless the shared library defines exactly the five functions for
# others to use, and needs nothing but the C library to load: no other
# shared library, and no symbol of the C++ runtime (GLIBCXX, CXXABI) or of
# libgcc's (GCC) from anywhere. Run with -DSO=<file> -DNM=<nm>
# -DREADELF=<readelf> [-DSANITIZED=ON].

# dump(VARIABLE TOOL ARGUMENT...): TOOL's output on the library, or a failure.
function(dump variable tool)
  execute_process(COMMAND ${tool} ${ARGN} ${SO} OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} failed on ${SO}")
  endif()
  set(${variable} "${out}" PARENT_SCOPE)
endfunction()

dump(defined ${NM} -D --defined-only)
string(REGEX MATCHALL "[^\n]+" rows "${defined}")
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

dump(dynamic ${READELF} -d -W)
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed_rows "${dynamic}")
set(needed)
foreach(row IN LISTS needed_rows)
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" library "${row}")
  list(APPEND needed "${library}")
endforeach()
if(NOT needed MATCHES "^libc\\.so\\.[0-9]+$")
  message(FATAL_ERROR "needs [${needed}], expected the C library alone")
endif()

dump(imports ${NM} -D --undefined-only)
string(REGEX MATCHALL "[^ \n]+@+(GLIBCXX|CXXABI|GCC)_[^\n]*" runtime "${imports}")
if(runtime)
  message(FATAL_ERROR "imports from the compiler's runtime: [${runtime}]")
endif()
# Every symbol it needs comes from the C library, but under a sanitizer,
# whose runtime the program brings.
if(NOT SANITIZED)
  string(REGEX MATCHALL "\n +U [^@\n]+(\n|$)" unversioned "\n${imports}")
  if(unversioned)
    message(FATAL_ERROR "imports symbols that no library versions: [${unversioned}]")
  endif()
endif()
message(STATUS "exports: ${exports}; needs: ${needed}")
