#!/usr/bin/env bash
# The second command of the quick start: builds what changed, then runs every
# test: natively, under the sanitizers (leaks included), and under Wine for
# the 32-bit and the 64-bit DLL with code pages 1252 and 932.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"

. "$root/tools/wine-session.sh"
start_wine_session
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
failed=()
for name in native sanitize i686 x86_64; do
    echo "== testing $name"
    ctest --test-dir "$root/build/$name" --output-on-failure --timeout 300 -j "$(nproc)" ||
        failed+=("$name")
done
# The benchmarks are no tests: each runs once, briefly, so that they keep
# working; bench/run without --quick measures.
echo "== benchmarks, each workload once"
"$root/bench/run" --quick >"$root/build/bench-quick.log" 2>&1 ||
    { tail -n 40 "$root/build/bench-quick.log"; failed+=(benchmarks); }
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all tests passed"
