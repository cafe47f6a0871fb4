#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The second command of the quick start: builds what changed, then runs every
# test: natively, under the sanitizers (leaks included), the fuzzers, the API
# tests under ThreadSanitizer, the native suite once under valgrind's
# memcheck, under Wine for the 32-bit and the 64-bit DLL with code pages
# 1252 and 932, and the Linux build for 64-bit ARM under qemu; then the
# coverage figure, each benchmark once, and the packages with every install
# route of docs/install.md. What the tests
# measured (threads, operations, fuzz inputs, fault sites) follows each run,
# and each stage's wall time follows it.
#
# With --under-load, a spinner per processor runs beside the stages, at
# their priority, from start to end, as on a CI machine whose every core is
# busy: what the tests assert must hold there too. The spinners are this
# script's own children, ended by their process ids before it reports; one
# that outlives the script (a step that failed under set -e) sees its
# parent gone and ends itself.
#
# The stages are independent: each builds the tree it needs (tools/build.sh
# lets two calls for one tree take turns) and keeps to its own files. With
# more than two processors they all run side by side, each stage's output
# shown whole when it ends; with two or one they run one after another, as
# listed, each with every processor.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)
under_load=false
case "${1-}" in
    --under-load) under_load=true ;;
    "") ;;
    *) echo "usage: tools/test.sh [--under-load]" >&2; exit 2 ;;
esac
logs=$root/build/test-stages
rm -rf "$logs"
mkdir -p "$logs"

# The lines a test prints as "figures: ...", from the log ctest keeps, each
# under the name of the test that printed it.
show_figures() {
    cat "$@" 2>/dev/null | tr -d '\r' |
        awk '/^[0-9]+\/[0-9]+ Testing: / { test = $3 } /^figures: / { sub(/^figures: /, ""); print "  figures, " test ": " $0 }' ||
        true
}

# One flavour's build and ctest run. The timeout detects a hang; it is no
# figure of how long a test takes, which on a busy machine has no bound.
flavour() {
    local name=$1 only=() status=0
    "$root/tools/build.sh" "$name" || return 1
    if [ "$name" = tsan ]; then only=(-R '^kwinifile_api_test'); fi  # all that is built there
    # Under qemu the suites run emulated; the whole-project builds of label
    # "build" (configure and compile a project, run a program or two) add
    # minutes of compiling on a busy machine and test no more of the
    # processor than the flavour's own build: the other stages run them.
    if [ "$name" = aarch64 ]; then only=(-LE '^build$'); fi
    ctest --test-dir "$root/build/$name" --output-on-failure --timeout 1800 -j "$cores" \
        "${only[@]}" || status=$?
    show_figures "$root/build/$name/Testing/Temporary/LastTest.log"
    return $status
}

# Valgrind's memcheck over the native suite, once; tools/memcheck.py says
# what it leaves out and why.
memcheck() {
    "$root/tools/build.sh" native || return 1
    /usr/bin/python3 "$root/tools/memcheck.py" "$root/build/native" "$cores"
}

# Line and branch coverage per file, a figure to read, never a failure of a
# test (a build that fails is one).
coverage() { "$root/tools/coverage.sh"; }

# The benchmarks are no tests: each runs once, briefly, so that they keep
# working; bench/run without --quick measures.
benchmarks() {
    "$root/bench/run" --quick >"$root/build/bench-quick.log" 2>&1 ||
        { tail -n 40 "$root/build/bench-quick.log"; return 1; }
}

# What users download, made as tools/package.sh makes it: lintian and the
# packages' file lists are checked there. Then every install route of
# docs/install.md, run as written on what was made.
packages() {
    "$root/tools/package.sh" >"$root/build/package.log" 2>&1 ||
        { tail -n 40 "$root/build/package.log"; return 1; }
    /usr/bin/python3 "$root/test/package/install_routes.py"
}

stages=(native sanitize tsan i686 x86_64 aarch64 memcheck coverage benchmarks packages)
# The longest first, so that side by side they end about together.
if [ "$cores" -gt 2 ]; then stages=(memcheck sanitize i686 x86_64 aarch64 packages native tsan coverage benchmarks); fi

# Runs stage $1 into its log; the stage's status and time go to files beside.
# Each step of a stage says itself whether the stage goes on when it fails.
run_stage() {
    local name=$1 started=$SECONDS status=0
    case $name in
        native | sanitize | tsan | i686 | x86_64 | aarch64) flavour "$name" ;;
        *) "$name" ;;
    esac >"$logs/$name.log" 2>&1 </dev/null || status=$?
    echo "$status" >"$logs/$name.status"
    echo "$((SECONDS - started))" >"$logs/$name.seconds"
}

# Shows what stage $1 printed and how it ended; adds it to `failed` if so.
report_stage() {
    local name=$1
    echo "== $name"
    cat "$logs/$name.log"
    if [ "$(cat "$logs/$name.status")" != 0 ]; then failed+=("$name"); fi
    echo "== $name: $( [ "$(cat "$logs/$name.status")" = 0 ] && echo passed || echo FAILED)," \
        "$(cat "$logs/$name.seconds") s"
}

spinners=()
stop_spinners() {
    local pid
    for pid in "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${spinners[@]}"; do wait "$pid" 2>/dev/null || true; done
}
if $under_load; then
    # One per processor this script may run on (taskset narrows nproc).
    for ((i = 0; i < cores; i++)); do
        { while kill -0 $$ 2>/dev/null; do for ((n = 0; n < 20000; n++)); do :; done; done; } \
            </dev/null >/dev/null 2>&1 &
        spinners+=("$!")
    done
    echo "under load: ${#spinners[@]} spinners (pids ${spinners[*]})"
fi

. "$root/tools/wine-session.sh"
start_wine_session
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1
failed=()
if [ "$cores" -le 2 ]; then
    for name in "${stages[@]}"; do
        run_stage "$name"
        report_stage "$name"
    done
else
    # A fair share of the processors for each stage's builds; make's jobs
    # wait on the disk and the linker now and then, so twice as many in all.
    export CMAKE_BUILD_PARALLEL_LEVEL=$(( (2 * cores + ${#stages[@]} - 1) / ${#stages[@]} ))
    declare -A stage_of
    for name in "${stages[@]}"; do
        run_stage "$name" &
        stage_of[$!]=$name
    done
    # Each stage reported as it ends.
    for _ in "${stages[@]}"; do
        wait -n -p ended || true
        report_stage "${stage_of[$ended]}"
    done
fi
stop_spinners
echo "stage times (s, wall, $cores processors$($under_load && echo ", each busy with a spinner")):$(for name in "${stages[@]}"; do
    printf ' %s %s' "$name" "$(cat "$logs/$name.seconds")"; done); all $SECONDS"
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all tests passed"
