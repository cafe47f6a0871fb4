#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Formats the tree's C and C++ sources as .clang-format says, in place, or
# with --check only lists the files that differ and fails when there is one
# (the native build's ctest runs that). The public C header takes
# tools/c-header.clang-format instead. Other arguments name the files to take
# instead of every tracked one, so that code merged from a branch can be
# formatted alone.
#
#   tools/format.sh                  every tracked source, in place
#   tools/format.sh --check          the same, changing nothing
#   tools/format.sh FILE...          those files, in place
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=false
if [ "${1:-}" = "--check" ]; then check=true; shift; fi

formatter=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$formatter" ] || { echo "format.sh: clang-format is not installed" >&2; exit 2; }

if [ $# -gt 0 ]; then
    files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h' '*.hpp' '*.inc')
else
    mapfile -t files < <(find apps bench bindings examples include src test -type f \
        \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \))
fi

style_of() {
    case $1 in
        include/kwinifile.h | ./include/kwinifile.h) echo "file:$root/tools/c-header.clang-format" ;;
        *) echo file ;;
    esac
}

# One file, in place or checked; a file that differs is named on stdout.
format_one() {
    if [ "$check" = true ]; then
        "$formatter" --style="$(style_of "$1")" "$1" | cmp -s - "$1" ||
            echo "$1: not formatted as .clang-format says (tools/format.sh $1)"
    else
        "$formatter" -i --style="$(style_of "$1")" "$1"
    fi
}
export -f style_of format_one
export root check formatter

differing=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'format_one "$1"' _)
[ -z "$differing" ] || { echo "$differing"; exit 1; }
