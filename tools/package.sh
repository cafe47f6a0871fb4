#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything a user downloads, into dist/:
#   libkwinifile1_<version>_amd64.deb     the shared library
#   libkwinifile-dev_<version>_amd64.deb  headers, .so link, static library,
#                                         CMake package, pkg-config file
#   kwini_<version>_amd64.deb             the program
#   kwinifile-<version>-windows.zip       x86/ and x64/: the DLL, both import
#                                         libraries, the .def, kwini.exe and
#                                         the licence; include/; LICENSE,
#                                         README.md, CHANGELOG.md
# Release builds of their own, under build/package/, without tests; lintian
# must find no error in the Debian packages, and every package must hold
# exactly the files listed below.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/package
dist=$root/dist
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
version=$(sed -n 's/^#define KWINIFILE_VERSION_STRING "\(.*\)"$/\1/p' "$root/include/kwinifile.h")
major=${version%%.*}
mkdir -p "$work" "$dist"

# Configures (once) and builds one tree: build NAME CMAKE-ARGUMENTS...
build() {
    local name=$1
    shift
    if [ ! -f "$work/$name/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DKWINIFILE_BUILD_TESTS=OFF \
            -DKWINIFILE_BUILD_EXAMPLES=OFF "$@" >"$work/$name.configure.log" ||
            { cat "$work/$name.configure.log"; exit 1; }
    fi
    cmake --build "$work/$name" --parallel "$jobs" >"$work/$name.build.log" 2>&1 ||
        { tail -n 40 "$work/$name.build.log"; exit 1; }
}

# Fails unless the sorted lines of the file list $2 are exactly $3.
expect_files() {
    local what=$1 listed=$2 expected=$3
    if ! diff <(sort <<<"$expected") <(sort <<<"$listed") >"$work/files.diff"; then
        echo "$what does not hold what it should (< missing, > not expected):"
        cat "$work/files.diff"
        exit 1
    fi
}

echo "== Debian packages"
build linux-shared -DCMAKE_INSTALL_PREFIX=/usr
build linux-static -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_SHARED_LIBS=OFF -DKWINIFILE_BUILD_KWINI=OFF
rm -f "$work"/linux-shared/*.deb
# The static tree adds its library and targets file to the development
# package (CPACK_COMPONENTS_<NAME> lists what a tree named with NAME gives);
# the shared tree comes last, so its pkg-config file is the one kept.
(cd "$work/linux-shared" &&
    cpack -G DEB -D CPACK_COMPONENTS_DEVELOPMENT=development \
        -D "CPACK_INSTALL_CMAKE_PROJECTS=$work/linux-static;kwinifile;development;/;$work/linux-shared;kwinifile;ALL;/" \
        >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
debs=()
for package in "libkwinifile$major" libkwinifile-dev kwini; do
    deb=${package}_${version}_amd64.deb
    cp "$work/linux-shared/$deb" "$dist/"
    debs+=("$dist/$deb")
done
lintian --fail-on error "${debs[@]}" | tee "$work/lintian.log"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb_files() { dpkg-deb -c "$1" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./||'; }
lib=usr/lib/$multiarch
doc() { printf 'usr/share/doc/%s/copyright\nusr/share/doc/%s/changelog.gz\n' "$1" "$1"; }
expect_files "libkwinifile${major}" "$(deb_files "${debs[0]}")" "$lib/libkwinifile.so.$major
$lib/libkwinifile.so.$version
usr/share/doc/kwinifile/LICENSE
$(doc "libkwinifile$major")"
expect_files libkwinifile-dev "$(deb_files "${debs[1]}")" "usr/include/kwinifile.h
usr/include/kwinifile.hpp
$lib/libkwinifile.so
$lib/libkwinifile.a
$lib/pkgconfig/kwinifile.pc
$lib/cmake/kwinifile/kwinifileConfig.cmake
$lib/cmake/kwinifile/kwinifileConfigVersion.cmake
$lib/cmake/kwinifile/kwinifileTargets-shared.cmake
$lib/cmake/kwinifile/kwinifileTargets-shared-release.cmake
$lib/cmake/kwinifile/kwinifileTargets-static.cmake
$lib/cmake/kwinifile/kwinifileTargets-static-release.cmake
$(doc libkwinifile-dev)"
# The man page compressed, as cmake/compress_man_pages.cmake leaves it.
expect_files kwini "$(deb_files "${debs[2]}")" "usr/bin/kwini
usr/share/man/man1/kwini.1.gz
$(doc kwini)"
dpkg-deb -f "${debs[1]}" Depends | grep -q "libkwinifile$major (= $version)" ||
    { echo "libkwinifile-dev does not depend on libkwinifile$major (= $version)"; exit 1; }
dpkg-deb -f "${debs[2]}" Depends | grep -q "libkwinifile$major" ||
    { echo "kwini does not depend on libkwinifile$major"; exit 1; }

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

echo "== Windows zip"
zip_root=$work/zip/kwinifile-$version-windows
rm -rf "$work/zip"
for arch in x86 x64; do
    case $arch in
        x86) toolchain=i686-w64-mingw32 ;;
        x64) toolchain=x86_64-w64-mingw32 ;;
    esac
    build "windows-$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake"
    cmake --install "$work/windows-$arch" --strip --prefix "$work/zip/$arch" >/dev/null
    mkdir -p "$zip_root/$arch"
    cp "$work/zip/$arch"/bin/* "$zip_root/$arch/"
    cp "$work/zip/$arch"/lib/{libkwinifile.dll.a,kwinifile.lib,kwinifile.def} "$zip_root/$arch/"
done
cp -r "$work/zip/x64/include" "$zip_root/"
cp "$root"/{LICENSE,README.md,CHANGELOG.md} "$zip_root/"
zip_file=$dist/kwinifile-$version-windows.zip
rm -f "$zip_file"
(cd "$work/zip" && zip -qr9X "$zip_file" "kwinifile-$version-windows")
arch_files() {
    local arch
    for arch in x86 x64; do
        printf "kwinifile-$version-windows/$arch/%s\n" kwinifile.dll libkwinifile.dll.a \
            kwinifile.lib kwinifile.def kwini.exe LICENSE
    done
}
expect_files "the Windows zip" "$(unzip -Z1 "$zip_file" | grep -v '/$')" "$(arch_files)
kwinifile-$version-windows/include/kwinifile.h
kwinifile-$version-windows/include/kwinifile.hpp
kwinifile-$version-windows/LICENSE
kwinifile-$version-windows/README.md
kwinifile-$version-windows/CHANGELOG.md"
# Stripped: no debugging sections left in what users run.
for arch in x86 x64; do
    if x86_64-w64-mingw32-objdump -h "$zip_root/$arch/kwinifile.dll" | grep -q '\.debug_'; then
        echo "$arch/kwinifile.dll is not stripped"
        exit 1
    fi
done

echo "wrote:"
ls -l "$dist"
