# SPDX-License-Identifier: MIT
# What the shared library adds to the library's objects: the export map.
# libc is all it needs; a library that a sanitizer's driver adds but nothing
# uses is not recorded as needed. Every symbol is resolved at link time, so
# that none the C library lacks is left for the loader to miss, except under
# a sanitizer, whose runtime comes with the program.
#   in: kwinifile (the shared library target)
target_link_options(kwinifile PRIVATE -static-libgcc -Wl,--as-needed
  -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/kwinifile.map)
if(NOT KWINIFILE_SANITIZE)
  target_link_options(kwinifile PRIVATE -Wl,-z,defs)
endif()
