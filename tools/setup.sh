#!/usr/bin/env bash
# The first command of the quick start: installs what is missing, builds the
# Linux library and both Windows DLLs, and runs the example client on the
# sample file natively and under Wine with the 32-bit and the 64-bit DLL.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-prerequisites.sh"
"$root/tools/build.sh"

. "$root/tools/wine-session.sh"
start_wine_session
sample="$root/examples/sample.ini"
cd "$root/build"
echo "== Linux"
native/bin/ini_get "$sample" Display Title
echo "== Windows, 32-bit"
"$root/tools/wine-run.sh" i686/bin/ini_get.exe "$sample" Display Title
echo "== Windows, 64-bit"
"$root/tools/wine-run.sh" x86_64/bin/ini_get.exe "$sample" Display Title
