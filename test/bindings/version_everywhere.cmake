# SPDX-License-Identifier: MIT
# cmake -P version_everywhere.cmake: the files that cannot read the version
# from include/kwinifile.h when they are used (a module, a project file, a
# unit, a manual page) state it themselves; each must state the header's.
# Every place a pattern matches counts, and each file must have one.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/version.cmake)
set(root ${CMAKE_CURRENT_LIST_DIR}/../..)
set(number "[0-9]+\\.[0-9]+\\.[0-9]+")
set(places
  "bindings/python/kwinifile/__init__.py|__version__ = \"(${number})\""
  "bindings/dotnet/Kwinifile.csproj|<Version>(${number})</Version>"
  "bindings/pascal/kwinifile.pas|KWINIFILE_VERSION_STRING = '(${number})'"
  "bindings/pascal/kwinifile.pas|KWINIFILE_VERSION_MAJOR = ([0-9]+)"
  "bindings/pascal/kwinifile.pas|KWINIFILE_VERSION_MINOR = ([0-9]+)"
  "bindings/pascal/kwinifile.pas|KWINIFILE_VERSION_PATCH = ([0-9]+)"
  "apps/kwini/kwini.1|kwini(file)? (${number})")
set(wrong "")
foreach(place IN LISTS places)
  string(FIND "${place}" "|" bar)
  string(SUBSTRING "${place}" 0 ${bar} file)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${place}" ${bar} -1 pattern)
  # The version or number the pattern names, as the header gives it.
  set(expected ${KWINIFILE_VERSION})
  foreach(part MAJOR MINOR PATCH)
    if(pattern MATCHES "_${part} ")
      set(expected ${KWINIFILE_VERSION_${part}})
    endif()
  endforeach()
  file(READ ${root}/${file} text)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  if(NOT found)
    string(APPEND wrong "\n  ${file}: nothing matches ${pattern}")
  endif()
  foreach(match IN LISTS found)
    string(REGEX MATCH "[0-9][0-9.]*" stated "${match}")
    if(NOT stated STREQUAL expected)
      string(APPEND wrong "\n  ${file}: \"${match}\", the header says ${expected}")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "versions that disagree with include/kwinifile.h:${wrong}")
endif()
message(STATUS "every stated version is ${KWINIFILE_VERSION}")
