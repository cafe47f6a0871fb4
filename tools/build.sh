#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures (once) and builds every flavour of kwinifile under build/:
#   native    the Linux shared library and its tests
#   i686      the 32-bit Windows DLL and its tests
#   x86_64    the 64-bit Windows DLL and its tests
#   sanitize  the Linux build again under AddressSanitizer, LeakSanitizer
#             and UndefinedBehaviorSanitizer, with the fuzzers
#   tsan      the Linux build again under ThreadSanitizer
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Configures a flavour the first time; later only when a KWINIFILE_ option
# it names is not yet in its cache as given (a build from before the option).
configure() {
    local name=$1
    shift
    local cache="$root/build/$name/CMakeCache.txt" stale=false argument
    if [ -f "$cache" ]; then
        for argument in "$@"; do
            case $argument in
                -DKWINIFILE_*=*)
                    argument=${argument#-D}
                    grep -qx "${argument%%=*}:BOOL=${argument#*=}" "$cache" || stale=true ;;
            esac
        done
        $stale || return 0
    fi
    cmake -S "$root" -B "$root/build/$name" "$@" >"$root/build/$name.configure.log" ||
        { cat "$root/build/$name.configure.log"; exit 1; }
}

mkdir -p "$root/build"
# bench/run measures the native and the 32-bit Windows build, and the tests
# run its workloads once in both.
configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWINIFILE_BUILD_BENCHMARKS=ON
configure i686 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWINIFILE_BUILD_BENCHMARKS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/i686-w64-mingw32.cmake"
configure x86_64 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake"
# vptr and function checks need the C++ runtime in every program, which the
# C programs do not link; the rest of UBSan needs nothing.
sanitize="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=vptr,function -fno-sanitize-recover=all"
configure sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKWINIFILE_FUZZ=ON \
    "-DCMAKE_C_FLAGS=$sanitize -fno-omit-frame-pointer" \
    "-DCMAKE_CXX_FLAGS=$sanitize -fno-omit-frame-pointer" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
tsan="-fsanitize=thread"
configure tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_C_FLAGS=$tsan" "-DCMAKE_CXX_FLAGS=$tsan" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$tsan" "-DCMAKE_EXE_LINKER_FLAGS=$tsan"

for name in native i686 x86_64 sanitize tsan; do
    echo "== building $name"
    targets=()
    # Threads are the API tests' business; the internal tests bring an
    # operator new of their own, which ThreadSanitizer's runtime defines too.
    if [ "$name" = tsan ]; then targets=(--target kwinifile_api_test); fi
    cmake --build "$root/build/$name" -j "$jobs" "${targets[@]}" -- --no-print-directory \
        >"$root/build/$name.build.log" 2>&1 ||
        { tail -n 60 "$root/build/$name.build.log"; exit 1; }
done
