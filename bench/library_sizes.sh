#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes OUTPUT (a TSV: flavour, bytes before, bytes now) with the stripped
# sizes of the Linux shared library and both DLLs as built by tools/build.sh
# and as release 1.0.0 built them, whose sources are taken from git and built
# once under build/bench-baseline. Stripped, because that is what a package
# ships; the build trees' own files carry debugging information.
#
#   bench/library_sizes.sh OUTPUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$1
# Release 1.0.0 as it stood on the main branch.
baseline_commit=f247261
baseline="$root/build/bench-baseline"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

: >"$output"
# A shallow clone may lack the release; the report then says so.
if ! git -C "$root" cat-file -e "$baseline_commit^{commit}" 2>/dev/null; then
    echo "release 1.0.0 ($baseline_commit) is not in this clone: sizes not measured" >&2
    exit 0
fi
if [ ! -d "$baseline/src" ]; then
    mkdir -p "$baseline/src.partial"
    git -C "$root" archive "$baseline_commit" | tar -x -C "$baseline/src.partial"
    mv "$baseline/src.partial" "$baseline/src"
fi

# FLAVOUR TOOLCHAIN: builds the baseline's library alone.
build_baseline() {
    local toolchain=()
    [ -n "$2" ] && toolchain=("-DCMAKE_TOOLCHAIN_FILE=$baseline/src/cmake/toolchains/$2.cmake")
    cmake -S "$baseline/src" -B "$baseline/$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKWINIFILE_BUILD_TESTS=OFF -DKWINIFILE_BUILD_KWINI=OFF -DKWINIFILE_BUILD_EXAMPLES=OFF \
        "${toolchain[@]}" >"$baseline/$1.configure.log" 2>&1 ||
        { cat "$baseline/$1.configure.log"; exit 1; }
    cmake --build "$baseline/$1" -j "$jobs" --target kwinifile >"$baseline/$1.build.log" 2>&1 ||
        { tail -n 40 "$baseline/$1.build.log"; exit 1; }
}

# STRIP FILE: the file's size once stripped of everything not loaded.
stripped_size() {
    local copy
    copy=$(mktemp)
    "$1" --strip-all -o "$copy" "$2"
    stat -c %s "$copy"
    rm -f "$copy"
}

for flavour in native i686 x86_64; do
    case $flavour in
        native) toolchain= strip=strip file=bin/libkwinifile.so ;;
        *) toolchain=$flavour-w64-mingw32 strip=$flavour-w64-mingw32-strip file=bin/kwinifile.dll ;;
    esac
    [ -f "$baseline/$flavour/$file" ] || build_baseline "$flavour" "$toolchain"
    before=$(stripped_size "$strip" "$baseline/$flavour/$file")
    now=$(stripped_size "$strip" "$root/build/$flavour/$file")
    printf '%s\t%s\t%s\n' "$flavour" "$before" "$now" >>"$output"
done
