#!/bin/sh
# Compiler launcher for the library's own objects and its DLL: runs the
# -win32 thread-model sibling of the -posix compiler that CMake chose.
# Statically linked into a DLL, the -posix runtime (winpthreads, and emutls
# over it) takes a TLS slot at the first thread call and never gives it
# back, so every load and unload of the DLL leaked one; the -win32 runtime
# takes none unless an exception is thrown. The test programs keep the
# -posix compilers for std::thread.
compiler=$1
shift
exec "${compiler%-posix}-win32" "$@"
