# SPDX-License-Identifier: MIT
# The Windows side of src/platform/platform.h, for the top CMakeLists.txt.
# The code page takes itself at first use, so the rules need neither the
# registry lock nor the load steps; framing a text takes a block of the heap.
set(kwinifile_os_rules_sources
  ${CMAKE_CURRENT_LIST_DIR}/code_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heap.cpp)
set(kwinifile_os_sources
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/processor_hint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scheduling.cpp)
