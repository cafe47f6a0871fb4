#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The first command of the quick start: installs what is missing, builds the
# Linux library and both Windows DLLs with what it runs (tools/test.sh builds
# the rest), runs the example client on the sample file natively and under
# Wine with the 32-bit and the 64-bit DLL, and ends with kwini on the example
# files, so that a new user sees it at work. The time taken is printed
# without and with the packages' installation, which depends on the network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-prerequisites.sh"
installing=$SECONDS
echo "== packages installed or found ($installing s)"
"$root/tools/build.sh" native:ini_get,kwini i686:ini_get x86_64:ini_get,kwini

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

# kwini's why and lint answer 1 for "not found" and "findings"; here that is
# what is being shown, not a failure.
kwini() { echo "\$ kwini $*"; "$root/build/native/bin/kwini" "$@" || true; echo; }
cd "$root/examples"
echo
echo "== kwini, on the files in examples/"
kwini get plain.ini Display Title
kwini int plain.ini Network Port
kwini int plain.ini Network Retries --default 3
kwini why plain.ini Display Width
kwini why traps.ini Display Width
kwini why traps.ini Network Timeout
kwini lint traps.ini
# Under code page 932 kwini.exe reads names and writes values in Shift_JIS;
# Wine turns the UTF-8 command line into it, iconv turns the output back.
kwini_932() {
    echo "\$ kwini.exe $*    (Wine, code page 932)"
    LC_ALL=ja_JP.UTF-8 "$root/tools/wine-run.sh" "$root/build/x86_64/bin/kwini.exe" "$@" |
        iconv -f SHIFT_JIS -t UTF-8 || true
    echo
}
kwini_932 get cp932.ini 表示 題名
kwini_932 why cp932.ini メモ 次
kwini_932 lint cp932.ini

echo "== set up in $((SECONDS - installing)) s, $SECONDS s with the packages"
