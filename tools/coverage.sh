#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Line and branch coverage of src/ and apps/ by the native test suite, per
# file, from clang's source-based coverage (build/coverage). A figure for
# people, not a gate: nothing here fails because a number is low.
#
# What of src/ the suite leaves unrun, and why:
# - src/scan/kernel_list_x86.cpp, InstructionSets and LongTextBytes: the arms
#   for processors without AVX2 or AVX-512BW, or of another vendor. The tests
#   run every kernel on every processor that has it, and the dispatch on
#   made-up processors.
# - src/platform/posix/file_system.cpp, OpenFile: fstat, fcntl(F_GETFL) and
#   fcntl(F_SETFL) failing on the descriptor open() has just returned. They
#   fail only for a bad descriptor or a bad address, which that one is not.
# - src/scan/substring_search.cpp, Commonness and MakeCommonnessTable: they
#   run in the compiler (constexpr), never in a test program.
# The Windows sources are not in the figure: the native suite does not build
# them; the Wine runs of the suite test them.
#
# llvm-cov warns of mismatched data for functions that several programs
# define under one name (main, above all); none of them is in src/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/coverage
"$root/tools/build.sh" coverage

# Every process writes a profile of its own, the library's and kwini's runs
# by the tests included. The tests labelled "build" configure and build
# projects of their own, uninstrumented, or run this one's library from a
# process without a profile of its own. The load cycles are left out: the profile runtime in
# each loaded copy of the library leaves 32 bytes behind at its unload, which
# that test rightly counts, and one load covers what five thousand do.
rm -rf "$build/profiles"
LLVM_PROFILE_FILE="$build/profiles/%p-%m.profraw" \
    ctest --test-dir "$build" -j "$(nproc)" --timeout 1800 -LE "^build$" \
    -E '_surface$|^kwinifile_load_cycles_test$' \
    >"$build.test.log" 2>&1 || { tail -n 60 "$build.test.log"; exit 1; }
llvm-profdata merge -sparse -o "$build/coverage.profdata" "$build"/profiles/*.profraw

objects=()
for binary in "$build"/bin/*; do
    if [ -x "$binary" ] && [ -f "$binary" ] && [ ! -L "$binary" ]; then objects+=(-object "$binary"); fi
done
llvm-cov export -summary-only -instr-profile "$build/coverage.profdata" "${objects[@]:1}" \
    "$root/src" "$root/apps" >"$build/coverage.json"
/usr/bin/python3 - "$build/coverage.json" "$root/" <<'PYTHON'
import json, sys
report, prefix = json.load(open(sys.argv[1])), sys.argv[2]
def share(part):
    total = part["count"]
    return f'{part["covered"]:5}/{total:<5} {100.0 * part["covered"] / total:5.1f}%' if total else f'{"-":>11}  -    '
data = report["data"][0]
print(f'coverage: {"file":58} {"lines":>18} {"branches":>18}')
for entry in sorted(data["files"], key=lambda f: f["filename"]):
    summary = entry["summary"]
    name = entry["filename"].removeprefix(prefix)
    print(f'coverage: {name:58} {share(summary["lines"]):>18} {share(summary["branches"]):>18}')
totals = data["totals"]
print(f'coverage: {"all of src/ and apps/":58} {share(totals["lines"]):>18} {share(totals["branches"]):>18}')
PYTHON
