# SPDX-License-Identifier: MIT
# Chooses the platform folder behind src/platform/platform.h (the part the
# rules read under, and the rest), what the shared
# library needs on that platform, and how the project's binaries link there.
if(WIN32)
  # The code page is taken at load, or at first use, together with the
  # registry lock.
  set(KWINIFILE_PLATFORM_RULE_SOURCES
    src/platform/win32/code_page.cpp
    src/platform/win32/heap.cpp
    src/platform/win32/library_load.cpp
    src/platform/win32/registry_lock.cpp)
  set(KWINIFILE_PLATFORM_SOURCES
    src/platform/win32/file_names.cpp
    src/platform/win32/file_system.cpp
    src/platform/win32/pause.cpp
    src/platform/win32/processor_hint.cpp)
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
  # The DLL must need nothing but system DLLs: the C++ runtime, libgcc and
  # winpthread go inside it. So do they in every program of the project, which
  # then needs nothing but those and kwinifile.dll beside it.
  set(KWINIFILE_LIBRARY_LINK_OPTIONS -static -static-libgcc -static-libstdc++)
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
  set(KWINIFILE_LIBRARY_LINK_OPTIONS
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/src/platform/posix/kwinifile.map)
  set(KWINIFILE_PROGRAM_LINK_OPTIONS)
  set(KWINIFILE_LIBRARY_PREFIX "lib")
endif()
