#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the Python binding's platform wheels into dist/, each carrying the
# library inside the package, and its sdist into dist/sdist/ (the name
# kwinifile-<version>.tar.gz is the sources' in dist/):
#   kwinifile-<version>-py3-none-manylinux_2_NN_x86_64.whl
#   kwinifile-<version>-py3-none-manylinux_2_NN_aarch64.whl
#   kwinifile-<version>-py3-none-win32.whl
#   kwinifile-<version>-py3-none-win_amd64.whl
#   sdist/kwinifile-<version>.tar.gz   the module alone, which builds the
#                                      pure wheel offline, byte for byte as
#                                      the source folder does
# NN is the newest glibc symbol version each Linux library imports, so pip
# installs the wheel exactly where the library's symbols can be found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist
libraries=$root/build/package/libraries
bash "$root/tools/package-libraries.sh"
mkdir -p "$dist"

# wheel_tag RID: the platform tag of the wheel of tools/package-libraries.sh's
# library for RID.
wheel_tag() {
    local glibc objdump=objdump
    case $1 in
        linux-*)
            [ "$1" = linux-arm64 ] && objdump=aarch64-linux-gnu-objdump
            glibc=$("$objdump" -T "$libraries/$1/libkwinifile.so.1" |
                grep -o 'GLIBC_2\.[0-9]\+' | sort -t. -k2,2n | tail -n 1)
            [ -n "$glibc" ] || { echo "$1/libkwinifile.so.1 imports no versioned glibc symbol" >&2; return 1; }
            case $1 in
                linux-x64) echo "manylinux_2_${glibc#GLIBC_2.}_x86_64" ;;
                linux-arm64) echo "manylinux_2_${glibc#GLIBC_2.}_aarch64" ;;
            esac ;;
        win-x86) echo win32 ;;
        win-x64) echo win_amd64 ;;
    esac
}

# backend HOOK DIRECTORY [LIBRARY PLATFORM]: the backend pip uses, called as
# pip would.
backend() {
    python3 - "$root/bindings/python" "$@" <<'PYTHON'
import sys
source, hook, directory, *settings = sys.argv[1:]
sys.path.insert(0, source)
import build_backend
if hook == "sdist":
    print(build_backend.build_sdist(directory))
elif settings:
    print(build_backend.build_wheel(directory, {"library": settings[0], "platform": settings[1]}))
else:
    print(build_backend.build_wheel(directory))
PYTHON
}
rm -rf "$dist"/kwinifile-*.whl "$dist/sdist"
mkdir -p "$dist/sdist"
for folder in "$libraries"/*/; do
    rid=$(basename "$folder")
    tag=$(wheel_tag "$rid")
    [ -n "$tag" ] || { echo "no wheel tag for $rid"; exit 1; }
    built=$(backend wheel "$dist" "$folder"/* "$tag")
    # This machine's own is installed and tested below.
    if [ "$rid" = linux-x64 ]; then linux=$built; fi
    if [ "$rid" = linux-arm64 ]; then linux_arm64=$built; fi
done
sdist=$dist/sdist/$(backend sdist "$dist/sdist")

# The sdist, built by pip with no index, gives the wheel the source folder
# gives.
check=$root/build/package/sdist-check
rm -rf "$check"
mkdir -p "$check/folder"
pure=$(backend wheel "$check/folder")
python3 -m venv "$check/venv"
"$check/venv/bin/pip" wheel -q --no-index --no-deps -w "$check/from-sdist" "$sdist" \
    >"$check/pip.log" 2>&1 || { cat "$check/pip.log"; exit 1; }
cmp "$check/folder/$pure" "$check/from-sdist/$pure" ||
    { echo "$sdist builds another $pure than bindings/python does"; exit 1; }

# Every wheel names its licence and carries it.
for built in "$dist"/kwinifile-*.whl; do
    metadata=$(unzip -p "$built" '*.dist-info/METADATA')
    for field in "License-Expression: MIT" "License-File: LICENSE" "Summary: "; do
        grep -q "^$field" <<<"$metadata" || { echo "$built: METADATA lacks $field"; exit 1; }
    done
    unzip -p "$built" '*.dist-info/licenses/LICENSE' | cmp -s - "$root/LICENSE" ||
        { echo "$built does not carry LICENSE"; exit 1; }
done

# Each Windows wheel with the DLL of its own processor.
for pair in "win32:Intel 80386" "win_amd64:x86-64"; do
    unzip -p "$dist/kwinifile-"*"-py3-none-${pair%%:*}.whl" kwinifile/kwinifile.dll | file - |
        grep -q "${pair#*:}" || { echo "the ${pair%%:*} wheel carries no ${pair#*:} DLL"; exit 1; }
done

# The 64-bit ARM wheel carries the library tools/package-libraries.sh
# checked, as no Python here can load it.
unzip -p "$dist/$linux_arm64" kwinifile/libkwinifile.so.1 |
    cmp -s - "$libraries/linux-arm64/libkwinifile.so.1" ||
    { echo "$linux_arm64 does not carry linux-arm64/libkwinifile.so.1"; exit 1; }

# The Linux wheel in a fresh environment, and the binding's tests against it.
bash "$root/test/bindings/installed_wheel.sh" /usr/bin/python3 "$root/build/package/wheel-test" \
    "$dist/$linux" >"$root/build/package/wheel-test.log" 2>&1 ||
    { cat "$root/build/package/wheel-test.log"; exit 1; }
ls "$dist"/kwinifile-*.whl
