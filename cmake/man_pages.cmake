# SPDX-License-Identifier: MIT
# The man(3) pages of the C interface, written from include/kwinifile.h by
# man_pages.py at build time, so that they say what the header says; into
# man/man3/ of the build tree, installed with the development files. A
# machine without Python builds and installs everything else. Windows users
# read the header (the zip carries no man folder).
if(WIN32)
  return()
endif()
find_package(Python3 COMPONENTS Interpreter QUIET)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "kwinifile: no Python 3; the man(3) pages are not made")
  return()
endif()
set(kwinifile_man3_dir ${PROJECT_BINARY_DIR}/man/man3)
set(kwinifile_man3_pages kwinifile KwIniFileOpen KwIniFileClose KwIniFileGetString
  KwIniFileGetInt KwIniFileGetIntWithDefault)
list(TRANSFORM kwinifile_man3_pages PREPEND ${kwinifile_man3_dir}/ OUTPUT_VARIABLE kwinifile_man3_files)
list(TRANSFORM kwinifile_man3_files APPEND .3)
add_custom_command(OUTPUT ${kwinifile_man3_files}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/man_pages.py
          ${PROJECT_SOURCE_DIR}/include/kwinifile.h ${kwinifile_man3_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/man_pages.py ${PROJECT_SOURCE_DIR}/include/kwinifile.h
  COMMENT "man(3) pages from kwinifile.h" VERBATIM)
add_custom_target(kwinifile_man_pages ALL DEPENDS ${kwinifile_man3_files})
install(FILES ${kwinifile_man3_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
  COMPONENT development)
