#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything a user downloads, into dist/:
#   kwinifile-<version>.tar.gz (.sha256)  the sources (tools/package-sources.sh)
#   kwinifile_<version>.dsc, .tar.xz      the Debian source package
#   libkwinifile1_<version>_amd64.deb     the shared library
#   libkwinifile-dev_<version>_amd64.deb  headers, .so link, static library,
#                                         CMake package, pkg-config file,
#                                         man(3) pages, Pascal unit, README
#                                         and examples
#   kwini_<version>_amd64.deb             the program
#   the same three _arm64.deb             for 64-bit ARM, cross-built
#   kwinifile-<version>-windows.zip       x86/ and x64/, each an installed
#                                         tree: the DLL and kwini.exe, both
#                                         import libraries, the .def, the
#                                         headers, CMake package, pkg-config
#                                         file, Pascal unit; README.txt (what
#                                         each file is for), LICENSE,
#                                         README.md, CHANGELOG.md
#   kwinifile-<version>-windows-debug.zip the debugging information of the
#                                         zip's DLLs and programs
#   the wheels and the NuGet package      tools/package-wheels.sh,
#                                         tools/package-nuget.sh
# The Debian packages come from debian/, by dpkg-buildpackage in the source
# archive unpacked; the zip from tools/build.sh's release flavours. The work
# is under build/package/. lintian must find no error and no warning in the
# Debian packages, and every package must hold exactly the files listed
# below.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/package
dist=$root/dist
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
version=$(sed -n 's/^#define KWINIFILE_VERSION_STRING "\(.*\)"$/\1/p' "$root/include/kwinifile.h")
major=${version%%.*}
mkdir -p "$work" "$dist"

# Fails unless the sorted lines of the file list $2 are exactly $3.
expect_files() {
    local what=$1 listed=$2 expected=$3
    if ! diff <(sort <<<"$expected") <(sort <<<"$listed") >"$work/files.diff"; then
        echo "$what does not hold what it should (< missing, > not expected):"
        cat "$work/files.diff"
        exit 1
    fi
}

echo "== Sources"
bash "$root/tools/package-sources.sh"

echo "== Debian packages"
packaged=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
[ "$packaged" = "$version" ] ||
    { echo "debian/changelog packages $packaged, include/kwinifile.h says $version"; exit 1; }

# build_debian FOLDER DPKG-BUILDPACKAGE-ARGUMENTS...: dpkg-buildpackage builds
# in the tree it is given and writes beside it: the source archive, unpacked
# in FOLDER, as a packager would take it.
build_debian() {
    local folder=$1
    shift
    rm -rf "$folder"
    mkdir -p "$folder"
    tar -xzf "$dist/kwinifile-$version.tar.gz" -C "$folder"
    (cd "$folder/kwinifile-$version" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage "$@") \
        >"$folder.log" 2>&1 || { tail -n 40 "$folder.log"; return 1; }
}

deb_files() { dpkg-deb -c "$1" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./||'; }
doc() {
    printf 'usr/share/doc/%s/%s\n' "$1" copyright "$1" changelog.gz "$1" changelog.Debian.gz
}

# check_debian ARCHITECTURE FOLDER: copies the packages build_debian made in
# FOLDER for ARCHITECTURE to dist/ and checks them (lintian, their files,
# their dependencies); leaves them in `debs`, their library folder in `lib`.
check_debian() {
    local deb_arch=$1 debian_work=$2
    debs=()
    for package in "libkwinifile$major" libkwinifile-dev kwini; do
        deb=${package}_${version}_$deb_arch.deb
        cp "$debian_work/$deb" "$dist/"
        debs+=("$dist/$deb")
    done
    # No error and no warning; every info, pedantic and experimental tag left
    # is one that debian/README.source explains.
    lintian --pedantic --display-info --display-experimental --fail-on error,warning \
        "$debian_work/kwinifile_${version}_$deb_arch.changes" | tee "$debian_work/lintian.log"
    unexplained=$(sed -n 's/^[IPX]: [^ ]*\( source\)\{0,1\}: \([^ ]*\).*/\2/p' "$debian_work/lintian.log" |
        sort -u |
        while read -r tag; do grep -q "^$tag " "$root/debian/README.source" || echo "$tag"; done)
    [ -z "$unexplained" ] ||
        { echo "lintian tags debian/README.source does not explain:" $unexplained; exit 1; }

    lib=usr/lib/$(dpkg-architecture -a"$deb_arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
    expect_files "libkwinifile${major}" "$(deb_files "${debs[0]}")" "$lib/libkwinifile.so.$major
$lib/libkwinifile.so.$version
$(doc "libkwinifile$major")"
    expect_files libkwinifile-dev "$(deb_files "${debs[1]}")" "usr/include/kwinifile.h
usr/include/kwinifile.hpp
$lib/libkwinifile.so
$lib/libkwinifile.a
$lib/pkgconfig/kwinifile.pc
$lib/cmake/kwinifile/kwinifileConfig.cmake
$lib/cmake/kwinifile/kwinifileConfigVersion.cmake
$lib/cmake/kwinifile/kwinifileTargets-shared.cmake
$lib/cmake/kwinifile/kwinifileTargets-shared-none.cmake
$lib/cmake/kwinifile/kwinifileTargets-static.cmake
$lib/cmake/kwinifile/kwinifileTargets-static-none.cmake
$(printf 'usr/share/man/man3/%s.3.gz\n' kwinifile KwIniFileOpen KwIniFileClose KwIniFileGetString \
    KwIniFileGetInt KwIniFileGetIntWithDefault)
usr/share/kwinifile/pascal/kwinifile.pas
usr/share/doc/libkwinifile-dev/README.md.gz
$(cd "$root" && printf 'usr/share/doc/libkwinifile-dev/%s\n' examples/*.c examples/*.cpp examples/*.ini)
$(doc libkwinifile-dev)"
    expect_files kwini "$(deb_files "${debs[2]}")" "usr/bin/kwini
usr/share/bash-completion/completions/kwini
usr/share/man/man1/kwini.1.gz
$(doc kwini)"
    dpkg-deb -f "${debs[1]}" Depends | grep -q "libkwinifile$major (= $version)" ||
        { echo "libkwinifile-dev does not depend on libkwinifile$major (= $version)"; exit 1; }
    # kwini's dependency comes from the symbols file: the oldest version that
    # has every function it calls.
    dpkg-deb -f "${debs[2]}" Depends | grep -q "libkwinifile$major (>= " ||
        { echo "kwini does not depend on libkwinifile$major by its symbols"; exit 1; }
    # The pkg-config file is the shared build's: the static one's would tell
    # every program to declare the functions without dllimport.
    if dpkg-deb --fsys-tarfile "${debs[1]}" | tar -xOf - "./$lib/pkgconfig/kwinifile.pc" |
        grep -q KWINIFILE_STATIC; then
        echo "libkwinifile-dev holds the static build's kwinifile.pc"
        exit 1
    fi
    dpkg-deb -I "${debs[0]}" symbols | grep -qx '\* Build-Depends-Package: libkwinifile-dev' ||
        { echo "libkwinifile$major has no symbols file naming libkwinifile-dev"; exit 1; }
}

# The arm64 packages beside this machine's, from the same sources, with the
# cross compilers; binary packages alone, as the source package is one.
build_debian "$work/debian-arm64" -us -uc -b --host-arch arm64 &
arm64_build=$!
build_debian "$work/debian" -us -uc
wait "$arm64_build"
cp "$work/debian/kwinifile_$version.dsc" "$work/debian/kwinifile_$version.tar.xz" "$dist/"
check_debian arm64 "$work/debian-arm64"
# The arm64 library needs the C library and, on that processor, its dynamic
# loader too, which holds the stack protector's guard (__stack_chk_guard)
# that Debian's hardening flags compile in; on x86 the guard lies in the
# thread's own block.
dpkg-deb --fsys-tarfile "${debs[0]}" | tar -xOf - "./$lib/libkwinifile.so.$version" \
    >"$work/debian-arm64/libkwinifile.so"
needed=$(readelf -d "$work/debian-arm64/libkwinifile.so" |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
[ "$needed" = "ld-linux-aarch64.so.1 libc.so.6 " ] ||
    { echo "the arm64 package's library needs: $needed"; exit 1; }
# This machine's last: what follows unpacks them.
check_debian "$(dpkg-architecture -qDEB_HOST_ARCH)" "$work/debian"

# The development package in use, unpacked where no system path points: its
# CMake package must choose the static library when asked, and its
# pkg-config file must find the tree from where it lies.
unpacked=$work/unpacked
rm -rf "$unpacked" "$work/unpacked-consumer"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$unpacked"; done
PKG_CONFIG_LIBDIR=$unpacked/$lib/pkgconfig cmake -S "$root/test/package/static_consumer" \
    -B "$work/unpacked-consumer" -DCMAKE_PREFIX_PATH="$unpacked/usr" >"$work/unpacked.log" 2>&1 &&
    cmake --build "$work/unpacked-consumer" --target static_c >>"$work/unpacked.log" 2>&1 ||
    { cat "$work/unpacked.log"; exit 1; }
[ "$("$work/unpacked-consumer/static_c" "$root/examples/plain.ini")" = "Example Viewer, 1280" ] ||
    { echo "static_c on the unpacked packages gives a wrong answer"; exit 1; }
if readelf -d "$work/unpacked-consumer/static_c" | grep -q 'NEEDED.*libkwinifile'; then
    echo "static_c from the development package needs the shared library"
    exit 1
fi
# Stripped as Debian strips: no compiler banners left in what users run.
for binary in "$unpacked/$lib/libkwinifile.so.$version" "$unpacked/usr/bin/kwini"; do
    if readelf -S "$binary" | grep -q ' \.comment '; then
        echo "${binary#"$unpacked/"} keeps its .comment section"
        exit 1
    fi
done

echo "== Windows zip"
# Each folder of the zip: its tools/build.sh flavour and MinGW target. A
# Windows processor more is a line more.
zip_arches=(
    "x86 release-i686 i686-w64-mingw32"
    "x64 release-x86_64 x86_64-w64-mingw32"
)
requests=()
for entry in "${zip_arches[@]}"; do
    read -r _ flavour _ <<<"$entry"
    requests+=("$flavour")
done
"$root/tools/build.sh" "${requests[@]}"
# x86/ and x64/ are each an installed tree, so that the CMake package and the
# pkg-config file find the rest from where they lie. The debugging
# information goes into files of its own, in a zip of its own laid out as the
# first one: unpacked over it, each lies beside the binary whose
# .gnu_debuglink names it.
zip_name=kwinifile-$version-windows
zip_root=$work/zip/$zip_name
debug_root=$work/zip-debug/$zip_name
rm -rf "$work/zip" "$work/zip-debug"
for entry in "${zip_arches[@]}"; do
    read -r arch flavour toolchain <<<"$entry"
    cmake --install "$root/build/$flavour" --prefix "$zip_root/$arch" >/dev/null
    mkdir -p "$debug_root/$arch/bin"
    for binary in kwinifile.dll kwini.exe; do
        (cd "$zip_root/$arch/bin" &&
            "$toolchain-objcopy" --only-keep-debug "$binary" "$debug_root/$arch/bin/$binary.debug" &&
            "$toolchain-strip" "$binary" &&
            cd "$debug_root/$arch/bin" &&
            "$toolchain-objcopy" --add-gnu-debuglink="$binary.debug" "$zip_root/$arch/bin/$binary")
    done
done
cp "$root"/{LICENSE,README.md,CHANGELOG.md} "$zip_root/"
# Notepad's line ends.
sed 's/$/\r/' "$root/tools/windows-zip-README.txt" >"$zip_root/README.txt"
zip_file=$dist/$zip_name.zip
debug_zip=$dist/$zip_name-debug.zip
rm -f "$zip_file" "$debug_zip"
(cd "$work/zip" && zip -qr9X "$zip_file" "$zip_name")
(cd "$work/zip-debug" && zip -qr9X "$debug_zip" "$zip_name")
arch_files() {
    local entry arch
    for entry in "${zip_arches[@]}"; do
        read -r arch _ <<<"$entry"
        printf "$zip_name/$arch/%s\n" bin/kwinifile.dll \
            bin/kwini.exe bin/LICENSE include/kwinifile.h include/kwinifile.hpp \
            lib/libkwinifile.dll.a lib/kwinifile.lib lib/kwinifile.def \
            lib/cmake/kwinifile/kwinifileConfig.cmake lib/cmake/kwinifile/kwinifileConfigVersion.cmake \
            lib/cmake/kwinifile/kwinifileTargets-shared.cmake \
            lib/cmake/kwinifile/kwinifileTargets-shared-release.cmake lib/pkgconfig/kwinifile.pc \
            share/kwinifile/pascal/kwinifile.pas
    done
}
expect_files "the Windows zip" "$(unzip -Z1 "$zip_file" | grep -v '/$')" "$(arch_files)
$zip_name/LICENSE
$zip_name/README.md
$zip_name/CHANGELOG.md
$zip_name/README.txt"
expect_files "the Windows debug zip" "$(unzip -Z1 "$debug_zip" | grep -v '/$')" "$(
    for entry in "${zip_arches[@]}"; do
        read -r arch _ <<<"$entry"
        printf "$zip_name/$arch/bin/%s.debug\n" kwinifile.dll kwini.exe
    done)"
# README.txt names every file the zip holds.
for file in $( (unzip -Z1 "$zip_file"; unzip -Z1 "$debug_zip") | grep -v '/$' |
    sed "s|^$zip_name/||"); do
    grep -qF "$(basename "$file")" "$zip_root/README.txt" ||
        { echo "README.txt in the zip does not say what $file is for"; exit 1; }
done

# What users run is stripped, and its debugging information is in the file
# its .gnu_debuglink names, with the checksum the link holds, once the debug
# zip is unpacked over the zip.
unpacked_zip=$work/unpacked-zip
rm -rf "$unpacked_zip"
unzip -q "$zip_file" -d "$unpacked_zip"
unzip -q "$debug_zip" -d "$unpacked_zip"
for entry in "${zip_arches[@]}"; do
    read -r arch _ <<<"$entry"
    for binary in kwinifile.dll kwini.exe; do
        path=$unpacked_zip/$zip_name/$arch/bin/$binary
        sections=$(x86_64-w64-mingw32-objdump -h "$path")
        if grep -q '\.debug_' <<<"$sections"; then
            echo "$arch/bin/$binary is not stripped"
            exit 1
        fi
        grep -q '\.gnu_debuglink' <<<"$sections" ||
            { echo "$arch/bin/$binary has no .gnu_debuglink"; exit 1; }
        x86_64-w64-mingw32-objdump -h "$path.debug" | grep -q '\.debug_info' ||
            { echo "$arch/bin/$binary.debug holds no debugging information"; exit 1; }
        x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$work/debuglink" "$path" "$work/debuglink.out"
        python3 - "$work/debuglink" "$path.debug" <<'PYTHON' ||
import os, struct, sys, zlib
link = open(sys.argv[1], "rb").read()
end = link.index(b"\0")
name = link[:end].decode()
# The name, its NUL, padding to four bytes, then the CRC-32 of the file.
crc, = struct.unpack_from("<I", link, (end + 4) & ~3)
debug = open(sys.argv[2], "rb").read()
sys.exit(name != os.path.basename(sys.argv[2]) or crc != zlib.crc32(debug))
PYTHON
            { echo "$arch/bin/$binary's .gnu_debuglink does not name $binary.debug as it is"; exit 1; }
    done
done

# kwini.exe as shipped, and a MinGW user's project against the unpacked zip,
# through its CMake package and its pkg-config file, run under Wine; the
# CMake package's choice of kwinifile.lib for an MSVC-mode compiler, linked
# and run as Visual Studio's would be. (docs/install.md's routes, run by
# test/package/install_routes.py, take the zip as its users do.)
for entry in "${zip_arches[@]}"; do
    read -r arch _ toolchain <<<"$entry"
    answer=$("$root/tools/wine-run.sh" "$unpacked_zip/$zip_name/$arch/bin/kwini.exe" \
        get "$root/examples/plain.ini" Display Title | tr -d '\r')
    [ "$answer" = "Example Viewer" ] ||
        { echo "$arch/bin/kwini.exe from the zip answers: $answer"; exit 1; }
    cmake -DPREFIX="$unpacked_zip/$zip_name/$arch" -DWORK="$work/zip-consumer-$arch" \
        -DINI="$root/examples/plain.ini" "-DEXPECTED=kwinifile $version: Example Viewer, 1280" \
        -DTOOLCHAIN="$root/cmake/toolchains/$toolchain.cmake" -DEMULATOR="$root/tools/wine-run.sh" \
        -P "$root/test/package/consumer/build_and_run.cmake" >"$work/zip-consumer-$arch.log" 2>&1 ||
        { cat "$work/zip-consumer-$arch.log"; exit 1; }
    cmake -DPREFIX="$unpacked_zip/$zip_name/$arch" -DWORK="$work/zip-msvc-consumer-$arch" \
        -DMACHINE="$arch" -DINI="$root/examples/plain.ini" -DEMULATOR="$root/tools/wine-run.sh" \
        -P "$root/test/package/msvc_consumer/build_and_run.cmake" >"$work/zip-msvc-consumer-$arch.log" 2>&1 ||
        { cat "$work/zip-msvc-consumer-$arch.log"; exit 1; }
done

echo "== Python wheels"
bash "$root/tools/package-wheels.sh"

echo "== NuGet package"
bash "$root/tools/package-nuget.sh"

echo "wrote:"
ls -l "$dist"
