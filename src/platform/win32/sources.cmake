# SPDX-License-Identifier: MIT
# What Windows alone adds to the library's objects, for the top
# CMakeLists.txt: the load steps, which the DLL's load notification runs and
# the static library takes at first use.
target_sources(kwinifile_objects PRIVATE ${CMAKE_CURRENT_LIST_DIR}/library_load.cpp)
