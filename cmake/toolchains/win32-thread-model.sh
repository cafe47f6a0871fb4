#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiler launcher for the library's own objects and its DLL: runs the
# -win32 thread-model sibling of the -posix compiler that CMake chose.
# Statically linked into a DLL, the -posix runtime (winpthreads, and emutls
# over it) takes a TLS slot at the first thread call and never gives it
# back, so every load and unload of the DLL leaked one; the -win32 runtime
# takes none unless an exception is thrown. So the library has no
# thread_local (emulated over a slot it never frees) and no std::mutex (not
# there with these compilers); its lock is the platform's. The test programs
# keep the -posix compilers for std::thread.
compiler=$1
shift
exec "${compiler%-posix}-win32" "$@"
