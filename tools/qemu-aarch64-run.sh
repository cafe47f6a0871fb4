#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Linux program built for 64-bit ARM under qemu's user mode, for
# ctest and the scripts, with the C and C++ runtimes it was linked against:
# those of the cross compilers' sysroot. The sysroot's dynamic loader would
# otherwise take the libraries the host's loader cache names, which with
# Debian's arm64 C library installed beside it (multiarch, for the package
# build) are another build of glibc than the loader's own, and a program's
# first thread then never starts.
sysroot=/usr/aarch64-linux-gnu
exec qemu-aarch64 -L "$sysroot" -E "LD_LIBRARY_PATH=$sysroot/lib" "$@"
