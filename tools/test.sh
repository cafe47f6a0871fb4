#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The second command of the quick start: builds what changed, then runs every
# test: natively, under the sanitizers (leaks included), the fuzzers, the API
# tests under ThreadSanitizer, the native suite once under valgrind's
# memcheck, and under Wine for the 32-bit and the 64-bit DLL with code pages
# 1252 and 932; then makes the packages. What the tests measured (threads,
# operations, fuzz inputs, fault sites) follows each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"

# The lines a test prints as "figures: ...", from the log ctest keeps, each
# under the name of the test that printed it.
show_figures() {
    cat "$@" 2>/dev/null | tr -d '\r' |
        awk '/^[0-9]+\/[0-9]+ Testing: / { test = $3 } /^figures: / { sub(/^figures: /, ""); print "  figures, " test ": " $0 }' ||
        true
}

# Valgrind's memcheck over the native suite, once. By exit every heap block
# is freed, files still open at unload included, so a leak of any kind is an
# error, "still reachable" too. The internal tests' own operator new stays in
# place (it counts and fails allocations); fair scheduling lets a thread that
# spins for another's progress give way. The tests named Giant* are skipped:
# their 100 MB and million-section files only take long under valgrind, and
# the smaller hostile files reach the same code. The bindings' tests run an
# interpreter, whose own memory is not the library's.
memcheck() {
    local build=$root/build/native
    rm -f "$build"/Testing/Temporary/MemoryChecker.*.log
    GTEST_FILTER='-*Giant*' ctest --test-dir "$build" -T memcheck -E '_surface$|_binding$' --timeout 900 \
        -j "$(nproc)" --overwrite MemoryCheckCommand="$(command -v valgrind)" \
        --overwrite "MemoryCheckCommandOptions=--error-exitcode=1 --leak-check=full \
--show-leak-kinds=all --errors-for-leak-kinds=all --fair-sched=yes \
--soname-synonyms=somalloc=nouseroverride" >"$build/memcheck.log" 2>&1
    local status=$?
    grep -h -E 'Command:|ERROR SUMMARY|All heap blocks|LEAK SUMMARY' \
        "$build"/Testing/Temporary/MemoryChecker.*.log | sed 's/^==[0-9]*== /  /'
    show_figures "$build"/Testing/Temporary/LastDynamicAnalysis_*.log
    if [ $status -ne 0 ]; then
        cat "$build/memcheck.log" "$build"/Testing/Temporary/MemoryChecker.*.log
    fi
    return $status
}

. "$root/tools/wine-session.sh"
start_wine_session
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1
failed=()
for name in native sanitize tsan i686 x86_64; do
    echo "== testing $name"
    only=()
    if [ "$name" = tsan ]; then only=(-R '^kwinifile_api_test'); fi  # all that is built there
    ctest --test-dir "$root/build/$name" --output-on-failure --timeout 300 -j "$(nproc)" \
        "${only[@]}" || failed+=("$name")
    show_figures "$root/build/$name/Testing/Temporary/LastTest.log"
done
echo "== testing native under memcheck"
memcheck || failed+=(memcheck)
# Line and branch coverage per file, a figure to read, never a failure.
echo "== coverage by the native suite"
"$root/tools/coverage.sh" || failed+=(coverage)
# The benchmarks are no tests: each runs once, briefly, so that they keep
# working; bench/run without --quick measures.
echo "== benchmarks, each workload once"
"$root/bench/run" --quick >"$root/build/bench-quick.log" 2>&1 ||
    { tail -n 40 "$root/build/bench-quick.log"; failed+=(benchmarks); }
# What users download, made as tools/package.sh makes it: lintian and the
# packages' file lists are checked there.
echo "== packages, into dist/"
"$root/tools/package.sh" >"$root/build/package.log" 2>&1 ||
    { tail -n 40 "$root/build/package.log"; failed+=(packages); }
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all tests passed"
