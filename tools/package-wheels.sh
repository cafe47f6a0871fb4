#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the Python binding's platform wheels into dist/, each carrying the
# library inside the package:
#   kwinifile-<version>-py3-none-manylinux_2_NN_x86_64.whl
#   kwinifile-<version>-py3-none-win32.whl
#   kwinifile-<version>-py3-none-win_amd64.whl
# NN is the newest glibc symbol version the Linux library imports, so pip
# installs the wheel exactly where the library's symbols can be found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist
libraries=$root/build/package/libraries
bash "$root/tools/package-libraries.sh"
mkdir -p "$dist"

glibc=$(objdump -T "$libraries/linux-x64/libkwinifile.so.1" |
    grep -o 'GLIBC_2\.[0-9]\+' | sort -t. -k2,2n | tail -n 1)
[ -n "$glibc" ] || { echo "libkwinifile.so.1 imports no versioned glibc symbol"; exit 1; }

# wheel LIBRARY PLATFORM: the backend pip uses, called as pip would.
wheel() {
    python3 - "$root/bindings/python" "$dist" "$1" "$2" <<'PYTHON'
import sys
source, dist, library, platform = sys.argv[1:]
sys.path.insert(0, source)
import build_backend
print(build_backend.build_wheel(dist, {"library": library, "platform": platform}))
PYTHON
}
rm -f "$dist"/kwinifile-*.whl
linux=$(wheel "$libraries/linux-x64/libkwinifile.so.1" "manylinux_2_${glibc#GLIBC_2.}_x86_64")
wheel "$libraries/win-x86/kwinifile.dll" win32 >/dev/null
wheel "$libraries/win-x64/kwinifile.dll" win_amd64 >/dev/null

# Each Windows wheel with the DLL of its own processor.
for pair in "win32:Intel 80386" "win_amd64:x86-64"; do
    unzip -p "$dist/kwinifile-"*"-py3-none-${pair%%:*}.whl" kwinifile/kwinifile.dll | file - |
        grep -q "${pair#*:}" || { echo "the ${pair%%:*} wheel carries no ${pair#*:} DLL"; exit 1; }
done

# The Linux wheel in a fresh environment, and the binding's tests against it.
bash "$root/test/bindings/installed_wheel.sh" /usr/bin/python3 "$root/build/package/wheel-test" \
    "$dist/$linux" >"$root/build/package/wheel-test.log" 2>&1 ||
    { cat "$root/build/package/wheel-test.log"; exit 1; }
ls "$dist"/kwinifile-*.whl
