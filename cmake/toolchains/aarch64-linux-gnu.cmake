# SPDX-License-Identifier: MIT
# Cross-compiling for Linux on 64-bit ARM with Debian's cross compilers;
# the programs run under qemu's user mode through tools/qemu-aarch64-run.sh,
# with the C and C++ runtimes of the cross compilers' sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(kwinifile_cross_target aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${kwinifile_cross_target}-gcc)
set(CMAKE_CXX_COMPILER ${kwinifile_cross_target}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${kwinifile_cross_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/qemu-aarch64-run.sh)
