# SPDX-License-Identifier: MIT
# Cross-compiling for Windows with MinGW-w64; included by the per-target
# toolchain files once they have set KWINIFILE_MINGW_TARGET. The -posix
# compilers have std::thread, which the tests use; the library links none of
# their C++ runtime or threads. Windows programs run under Wine through
# tools/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KWINIFILE_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KWINIFILE_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${KWINIFILE_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KWINIFILE_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Every program carries the compiler's runtime (C++, libgcc, winpthread), so
# that it needs nothing but system DLLs and kwinifile.dll beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run.sh)
