#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures under Wine, code page 1252, what the ANSI profile functions hand
# out for every code point of a UTF-16 file (measure_look_alikes.cpp) and
# writes what they showed as kwini's table of look-alikes,
# apps/kwini/compare/western_look_alikes.cpp. Some three minutes.
#
#   tools/look-alikes/generate.sh [MEASUREMENTS]
#
# MEASUREMENTS keeps the measured lines (by default they go with a
# temporary folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tools/look-alikes
work=$(mktemp -d "${TMPDIR:-/tmp}/kwini-look-alikes.XXXXXX")
trap 'rm -rf "$work"' EXIT
measured=${1:-$work/measured.tsv}

i686-w64-mingw32-g++-posix -O2 -std=c++17 -Wall -Wextra -static \
    -o "$work/measure_look_alikes.exe" "$here/measure_look_alikes.cpp"
. "$root/tools/wine-session.sh"
start_wine_session
# The program writes its lines itself: Wine's helpers hold no pipe of ours.
LC_ALL=en_US.UTF-8 "$root/tools/wine-run.sh" "$work/measure_look_alikes.exe" "$measured"
/usr/bin/python3 "$here/write_table.py" "$measured" "$root/apps/kwini/compare/western_look_alikes.cpp"
echo "wrote apps/kwini/compare/western_look_alikes.cpp from $(grep -vc '^#' "$measured") measured code points"
