# SPDX-License-Identifier: MIT
# Chooses the platform folder behind src/platform/platform.h (the part the
# rules read under, and the rest), what the shared
# library needs on that platform, and how the project's binaries link there.
if(WIN32)
  # The code page takes itself at first use, so the rules need neither the
  # registry lock nor the load steps; framing a text takes a block of the heap.
  set(KWINIFILE_PLATFORM_RULE_SOURCES
    src/platform/win32/code_page.cpp
    src/platform/win32/heap.cpp)
  set(KWINIFILE_PLATFORM_SOURCES
    src/platform/win32/file_names.cpp
    src/platform/win32/file_system.cpp
    src/platform/win32/library_load.cpp
    src/platform/win32/pause.cpp
    src/platform/win32/processor_hint.cpp
    src/platform/win32/registry_lock.cpp)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(kwinifile_def src/platform/win32/kwinifile-x86.def)
  else()
    set(kwinifile_def src/platform/win32/kwinifile.def)
  endif()
  configure_file(src/platform/win32/kwinifile.rc.in ${PROJECT_BINARY_DIR}/kwinifile.rc @ONLY)
  set(KWINIFILE_LIBRARY_SOURCES
    src/platform/win32/dll_main.cpp
    ${PROJECT_BINARY_DIR}/kwinifile.rc
    ${kwinifile_def})
  # How the compiler's runtime is linked, the one place for the whole project.
  # The DLL needs nothing but KERNEL32 and msvcrt: it is linked by the C
  # driver, with what it takes of libgcc inside it. Every program of the
  # project carries its compiler's whole runtime instead, and then needs
  # nothing but system DLLs and kwinifile.dll beside it.
  set(KWINIFILE_LIBRARY_LINK_OPTIONS -static -static-libgcc)
  set(KWINIFILE_PROGRAM_LINK_OPTIONS -static)
  # kwinifile.dll and libkwinifile.dll.a, not libkwinifile.dll.
  set(KWINIFILE_LIBRARY_PREFIX "")
else()
  set(KWINIFILE_PLATFORM_RULE_SOURCES src/platform/posix/code_page.cpp
    src/platform/posix/heap.cpp)
  set(KWINIFILE_PLATFORM_SOURCES
    src/platform/posix/file_names.cpp
    src/platform/posix/file_system.cpp
    src/platform/posix/pause.cpp
    src/platform/posix/processor_hint.cpp
    src/platform/posix/registry_lock.cpp)
  set(KWINIFILE_LIBRARY_SOURCES)
  # Linked by the C driver, so libc is all it needs, and what it takes of
  # libgcc goes inside; a library that a sanitizer's driver adds but nothing
  # uses is not recorded as needed. Every symbol is resolved at link time,
  # so that none the C library lacks is left for the loader to miss, except
  # in a sanitizer's build, whose runtime comes with the program.
  set(KWINIFILE_LIBRARY_LINK_OPTIONS -static-libgcc -Wl,--as-needed
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/src/platform/posix/kwinifile.map)
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    list(APPEND KWINIFILE_LIBRARY_LINK_OPTIONS -Wl,-z,defs)
  endif()
  set(KWINIFILE_PROGRAM_LINK_OPTIONS)
  set(KWINIFILE_LIBRARY_PREFIX "lib")
endif()
