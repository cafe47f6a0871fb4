#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library as the wheels and the NuGet package carry it, stripped,
# into build/package/libraries/RID/ (RID as .NET names a platform):
#   linux-x64/libkwinifile.so.1   needs nothing but glibc, so it runs on any
#                                 system whose glibc is as new as its
#                                 symbols say
#   linux-arm64/libkwinifile.so.1 the same for 64-bit ARM
#   win-x86/kwinifile.dll         the 32-bit DLL
#   win-x64/kwinifile.dll         the 64-bit DLL
# from the release flavours of tools/build.sh, the trees the Windows zip is
# installed from too. A platform more is a line more in `platforms`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/package/libraries

# RID, tools/build.sh flavour, its strip, the library's file name.
platforms=(
    "linux-x64 release strip libkwinifile.so.1"
    "linux-arm64 release-aarch64 aarch64-linux-gnu-strip libkwinifile.so.1"
    "win-x86 release-i686 i686-w64-mingw32-strip kwinifile.dll"
    "win-x64 release-x86_64 x86_64-w64-mingw32-strip kwinifile.dll"
)

requests=()
for platform in "${platforms[@]}"; do
    read -r _ flavour _ _ <<<"$platform"
    requests+=("$flavour:kwinifile")
done
"$root/tools/build.sh" "${requests[@]}"

rm -rf "$out"
for platform in "${platforms[@]}"; do
    read -r rid flavour strip file <<<"$platform"
    mkdir -p "$out/$rid"
    "$strip" --strip-unneeded -o "$out/$rid/$file" "$(readlink -f "$root/build/$flavour/bin/$file")"
    [[ $rid == linux-* ]] || continue
    # Nothing but glibc's own libraries, or the wheel's tag would not hold.
    needed=$(readelf -d "$out/$rid/$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    if grep -vE '^(libc|libm|libpthread|libdl|librt|ld-linux[-a-z0-9_]*)\.so\.[0-9]+$' <<<"$needed"; then
        echo "$rid/$file needs more than glibc (above)"
        exit 1
    fi
done

# No Python and no Mono here run the 64-bit ARM library, even under qemu
# (Debian's arm64 interpreters cannot be installed beside this machine's):
# what the wheel and the NuGet package carry of it is checked instead, its
# five exports and nothing needed but libc.so.6.
cmake -DSO="$out/linux-arm64/libkwinifile.so.1" -DNM=aarch64-linux-gnu-nm -DREADELF=readelf \
    -P "$root/test/package/check_so_surface.cmake" ||
    { echo "linux-arm64/libkwinifile.so.1 offers or needs other than it should (above)"; exit 1; }
