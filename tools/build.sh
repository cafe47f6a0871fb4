#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the flavours of kwinifile under build/:
#   native    the Linux shared library and its tests
#   i686      the 32-bit Windows DLL and its tests
#   x86_64    the 64-bit Windows DLL and its tests
#   aarch64   the Linux shared library and its tests for 64-bit ARM, the
#             tests run under qemu's user mode
#   sanitize  the Linux build again under AddressSanitizer, LeakSanitizer
#             and UndefinedBehaviorSanitizer, with the fuzzers
#   tsan      the Linux build again under ThreadSanitizer (the API tests)
#   coverage  the Linux build with clang's coverage (tools/coverage.sh;
#             not built by default)
#   release, release-i686, release-x86_64, release-aarch64
#             what the packages ship (tools/package.sh,
#             tools/package-libraries.sh): Release builds of the library
#             and kwini for Linux, each Windows target and Linux on 64-bit
#             ARM, without tests,
#             with debugging information for the packages to split off;
#             not built by default
#
#   tools/build.sh                          every flavour, whole
#   tools/build.sh FLAVOUR[:TARGET,...]...  those flavours, or those targets
#                                           of them (tools/setup.sh)
#
# With more than two processors the flavours build side by side, each with
# its share of them (CMAKE_BUILD_PARALLEL_LEVEL, else nproc, in all); with two
# or one, one after another with all of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The configure arguments of flavour $1, into `arguments`.
flavour_arguments() {
    local toolchains=$root/cmake/toolchains
    # What a package ships: what users link and run, nothing of the tests.
    local shipped=(-DCMAKE_BUILD_TYPE=Release -DKWINIFILE_BUILD_TESTS=OFF
        -DKWINIFILE_BUILD_EXAMPLES=OFF -DCMAKE_C_FLAGS=-g -DCMAKE_CXX_FLAGS=-g)
    case $1 in
        # bench/run measures the native and the 32-bit Windows build, and the
        # tests run its workloads once in both.
        native) arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWINIFILE_BUILD_BENCHMARKS=ON) ;;
        i686) arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWINIFILE_BUILD_BENCHMARKS=ON
            "-DCMAKE_TOOLCHAIN_FILE=$toolchains/i686-w64-mingw32.cmake") ;;
        x86_64) arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
            "-DCMAKE_TOOLCHAIN_FILE=$toolchains/x86_64-w64-mingw32.cmake") ;;
        aarch64) arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWINIFILE_BUILD_BENCHMARKS=ON
            "-DCMAKE_TOOLCHAIN_FILE=$toolchains/aarch64-linux-gnu.cmake") ;;
        sanitize) arguments=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang
            -DCMAKE_CXX_COMPILER=clang++ -DKWINIFILE_SANITIZE=address -DKWINIFILE_FUZZ=ON) ;;
        tsan) arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang
            -DCMAKE_CXX_COMPILER=clang++ -DKWINIFILE_SANITIZE=thread) ;;
        coverage) arguments=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang
            -DCMAKE_CXX_COMPILER=clang++ -DKWINIFILE_COVERAGE=ON) ;;
        release) arguments=("${shipped[@]}") ;;
        release-i686) arguments=("${shipped[@]}"
            "-DCMAKE_TOOLCHAIN_FILE=$toolchains/i686-w64-mingw32.cmake") ;;
        release-x86_64) arguments=("${shipped[@]}"
            "-DCMAKE_TOOLCHAIN_FILE=$toolchains/x86_64-w64-mingw32.cmake") ;;
        release-aarch64) arguments=("${shipped[@]}"
            "-DCMAKE_TOOLCHAIN_FILE=$toolchains/aarch64-linux-gnu.cmake") ;;
        *) echo "tools/build.sh: no flavour $1 (native, i686, x86_64, aarch64, sanitize, tsan," \
            "coverage, release, release-i686, release-x86_64, release-aarch64)" >&2
            return 2 ;;
    esac
}

# Configures flavour $1 when its tree was configured with other arguments, or
# never: from an empty cache, so that an argument dropped is dropped indeed.
configure() {
    local name=$1 tree=$root/build/$1 arguments
    flavour_arguments "$name"
    local stamp=$tree/kwinifile-configure-arguments
    if [ -f "$tree/CMakeCache.txt" ] && [ -f "$stamp" ] &&
        [ "$(cat "$stamp")" = "$(printf '%s\n' "${arguments[@]}")" ]; then
        return 0
    fi
    rm -f "$tree/CMakeCache.txt" "$stamp"
    cmake -S "$root" -B "$tree" "${arguments[@]}" >"$root/build/$name.configure.log" 2>&1 ||
        { cat "$root/build/$name.configure.log"; return 1; }
    printf '%s\n' "${arguments[@]}" >"$stamp"
}

# Configures and builds one request, FLAVOUR[:TARGET,...], with $2 jobs.
build() {
    local name=${1%%:*} targets=() target started=$SECONDS IFS=,
    if [[ $1 == *:* ]]; then
        for target in ${1#*:}; do targets+=(--target "$target"); done
    elif [ "$name" = tsan ]; then
        # Threads are the API tests' business; the internal tests bring an
        # operator new of their own, which ThreadSanitizer's runtime defines too.
        targets=(--target kwinifile_api_test)
    fi
    # Two calls for one tree (bench/run's, under tools/test.sh, beside a
    # stage's own) take turns.
    local lock
    exec {lock}>"$root/build/$name.lock"
    flock "$lock"
    configure "$name" || return 1
    cmake --build "$root/build/$name" -j "$2" "${targets[@]}" -- --no-print-directory \
        >"$root/build/$name.build.log" 2>&1 ||
        { tail -n 60 "$root/build/$name.build.log"; return 1; }
    echo "== built $name ($((SECONDS - started)) s)"
}

requests=("$@")
if [ ${#requests[@]} -eq 0 ]; then requests=(native i686 x86_64 aarch64 sanitize tsan); fi
for request in "${requests[@]}"; do flavour_arguments "${request%%:*}"; done
mkdir -p "$root/build"
if [ "$(nproc)" -le 2 ] || [ ${#requests[@]} -eq 1 ]; then
    for request in "${requests[@]}"; do build "$request" "$jobs"; done
    exit 0
fi
# Twice the processors in compilers: flavours finish one by one, and those
# left take up the processors the others free.
share=$(( (2 * jobs + ${#requests[@]} - 1) / ${#requests[@]} ))
pids=()
for request in "${requests[@]}"; do
    build "$request" "$share" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
