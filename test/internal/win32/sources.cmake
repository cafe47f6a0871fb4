# SPDX-License-Identifier: MIT
# The internal tests of the Windows side of src/platform/platform.h.
set(kwinifile_os_internal_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/library_attach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/code_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_file_system_test.cpp)
