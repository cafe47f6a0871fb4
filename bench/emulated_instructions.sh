#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes OUTPUT (a TSV: kernel, bytes searched, instructions of one search)
# for every kernel of the 64-bit ARM build, counted under qemu by
# bench/qemu_instruction_count.c: the query's search over a one-section
# text of 16 MiB to its last key, as the difference between a run that
# searches twice and one that searches once. An instruction count under
# emulation, not a speed: qemu's time says nothing of an ARM processor's.
#
#   bench/emulated_instructions.sh OUTPUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$1
bytes=$((16 << 20))
program=$root/build/aarch64/bin/kwinifile_scan_instructions
work=$(mktemp -d "${TMPDIR:-/tmp}/kwinifile-instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$root/tools/build.sh" aarch64:kwinifile_scan_instructions >/dev/null
cc -shared -fPIC -O2 "$root/bench/qemu_instruction_count.c" -o "$work/count.so"

# The instructions of a run of the program with arguments $@.
executed() {
    "$root/tools/qemu-aarch64-run.sh" -plugin "$work/count.so" -d plugin -D "$work/log" \
        "$program" "$@"
    sed -n 's/^instructions //p' "$work/log"
}

: >"$output"
for kernel in $("$root/tools/qemu-aarch64-run.sh" "$program" --list); do
    once=$(executed "$kernel" "$bytes" 1)
    twice=$(executed "$kernel" "$bytes" 2)
    printf '%s\t%s\t%s\n' "$kernel" "$bytes" "$((twice - once))" >>"$output"
done
cat "$output"
