# SPDX-License-Identifier: MIT
# The internal tests of the POSIX side of src/platform/platform.h.
set(kwinifile_os_internal_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/file_names_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_file_system_test.cpp)
