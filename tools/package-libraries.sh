#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library as the wheels and the NuGet package carry it, stripped,
# into build/package/libraries/:
#   linux-x64/libkwinifile.so.1   needs nothing but glibc, so it runs on any
#                                 system whose glibc is as new as its
#                                 symbols say
#   win-x86/kwinifile.dll         the 32-bit DLL
#   win-x64/kwinifile.dll         the 64-bit DLL
# Release trees without tests under build/package/; a tree already
# configured is only brought up to date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/package
out=$work/libraries
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
mkdir -p "$work"

# library TREE CMAKE-ARGUMENTS...: configures TREE once and builds its library.
library() {
    local tree=$1
    shift
    [ -f "$work/$tree/CMakeCache.txt" ] ||
        cmake -S "$root" -B "$work/$tree" -DCMAKE_BUILD_TYPE=Release -DKWINIFILE_BUILD_TESTS=OFF \
            -DKWINIFILE_BUILD_EXAMPLES=OFF "$@" >"$work/$tree.configure.log" ||
        { cat "$work/$tree.configure.log"; exit 1; }
    cmake --build "$work/$tree" --target kwinifile --parallel "$jobs" >"$work/$tree.build.log" 2>&1 ||
        { tail -n 40 "$work/$tree.build.log"; exit 1; }
}

library linux-portable -DKWINIFILE_BUILD_KWINI=OFF
library windows-x86 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/i686-w64-mingw32.cmake"
library windows-x64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake"

# built TREE NAME: the library TREE built, wherever the build put it.
built() {
    local found
    found=$(find "$work/$1" -maxdepth 2 -name "$2" -not -path '*/CMakeFiles/*' | head -n 1)
    [ -n "$found" ] || { echo "no $2 in $work/$1"; exit 1; }
    readlink -f "$found"
}

rm -rf "$out"
mkdir -p "$out/linux-x64" "$out/win-x86" "$out/win-x64"
strip --strip-unneeded -o "$out/linux-x64/libkwinifile.so.1" "$(built linux-portable libkwinifile.so.1)"
i686-w64-mingw32-strip --strip-unneeded -o "$out/win-x86/kwinifile.dll" "$(built windows-x86 kwinifile.dll)"
x86_64-w64-mingw32-strip --strip-unneeded -o "$out/win-x64/kwinifile.dll" "$(built windows-x64 kwinifile.dll)"

# Nothing but glibc's own libraries, or the wheel's tag would not hold.
needed=$(readelf -d "$out/linux-x64/libkwinifile.so.1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if grep -vE '^(libc|libm|libpthread|libdl|librt|ld-linux-x86-64)\.so\.[0-9]+$' <<<"$needed"; then
    echo "linux-x64/libkwinifile.so.1 needs more than glibc (above)"
    exit 1
fi
