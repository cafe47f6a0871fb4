# SPDX-License-Identifier: MIT
# The version comes from the public header alone; the project, the version
# resource, the package files and the library's file names all take it from
# here. A string macro that disagrees with the numbers stops the build.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../include/kwinifile.h kwinifile_version_lines
  REGEX "^#define KWINIFILE_VERSION_(MAJOR|MINOR|PATCH|STRING) ")
foreach(part MAJOR MINOR PATCH)
  string(REGEX MATCH "KWINIFILE_VERSION_${part} ([0-9]+)" match "${kwinifile_version_lines}")
  if(NOT match)
    message(FATAL_ERROR "include/kwinifile.h has no KWINIFILE_VERSION_${part}")
  endif()
  set(KWINIFILE_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
set(KWINIFILE_VERSION
  ${KWINIFILE_VERSION_MAJOR}.${KWINIFILE_VERSION_MINOR}.${KWINIFILE_VERSION_PATCH})
if(NOT kwinifile_version_lines MATCHES "KWINIFILE_VERSION_STRING \"${KWINIFILE_VERSION}\"")
  message(FATAL_ERROR "KWINIFILE_VERSION_STRING in include/kwinifile.h is not ${KWINIFILE_VERSION}")
endif()
