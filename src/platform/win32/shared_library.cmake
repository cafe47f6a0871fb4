# SPDX-License-Identifier: MIT
# What the DLL adds to the library's objects: the load notification, the
# exports' .def file and the version resource. It needs nothing but KERNEL32
# and msvcrt: what it takes of libgcc goes inside it, whoever's toolchain
# builds it.
#   in: kwinifile (the shared library target)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(kwinifile_def ${CMAKE_CURRENT_LIST_DIR}/kwinifile-x86.def)
else()
  set(kwinifile_def ${CMAKE_CURRENT_LIST_DIR}/kwinifile.def)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/kwinifile.rc.in ${PROJECT_BINARY_DIR}/kwinifile.rc @ONLY)
target_sources(kwinifile PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dll_main.cpp
  ${PROJECT_BINARY_DIR}/kwinifile.rc
  ${kwinifile_def})
target_include_directories(kwinifile PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_options(kwinifile PRIVATE -static -static-libgcc)
# kwinifile.dll and libkwinifile.dll.a, not libkwinifile.dll.
set_target_properties(kwinifile PROPERTIES PREFIX "")
