# SPDX-License-Identifier: MIT
# The POSIX side of src/platform/platform.h, for the top CMakeLists.txt.
set(kwinifile_os_rules_sources
  ${CMAKE_CURRENT_LIST_DIR}/code_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heap.cpp)
set(kwinifile_os_sources
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/processor_hint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scheduling.cpp)
