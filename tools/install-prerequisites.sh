#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and testing kwinifile needs on Debian 12, and only
# what is missing: compilers for Linux (x64 and 64-bit ARM, the latter run
# under qemu) and both Windows targets, GoogleTest
# sources, Google Benchmark, Wine (32- and 64-bit), the two locales whose
# code pages the Wine tests run under, what the benchmarks compare with, and
# the tools of packaging, coverage and the bindings' tests.
set -euo pipefail

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(cmake g++ clang libclang-rt-14-dev googletest libbenchmark-dev valgrind pkgconf
          g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 wine32:i386 locales)
# The benchmarks' peers (the INI readers a Linux user would pick instead) and
# the plot of bench/run.
packages+=(pkg-config libinih-dev libsimpleini-dev libiniparser-dev libglib2.0-dev libboost-dev
           gnuplot-nox)
# Microsoft-format import libraries and the MSVC-mode client test (lld-link,
# llvm-dlltool), coverage (llvm-profdata, llvm-cov), the Debian packages and
# the Windows zip, and the Python and .NET bindings' tests.
packages+=(lld llvm dpkg-dev fakeroot lintian file zip unzip python3 python3-pytest
           python3-venv mono-devel)
# The NuGet package (Debian's nuget packs a .nuspec) and the Pascal unit's
# test (fp-compiler is Free Pascal without the IDE and every unit set).
packages+=(nuget fp-compiler)

# The Debian packages are built from debian/ by dpkg-buildpackage and dh.
packages+=(debhelper)

# 64-bit ARM: the cross compilers and qemu's user mode, which runs the suite
# built for it; the cross build of the Debian packages, whose dependencies
# dpkg-shlibdeps reads from the arm64 C and C++ libraries' own packages
# (multiarch).
packages+=(g++-aarch64-linux-gnu qemu-user crossbuild-essential-arm64 libc6:arm64 libc6-dev:arm64
           libstdc++6:arm64)

for architecture in i386 arm64; do
    if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        as_root dpkg --add-architecture "$architecture"
    fi
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
fi

# Wine takes a process's ANSI code page from its locale: en_US gives 1252,
# ja_JP gives 932, zh_CN 936, ko_KR 949, zh_TW 950. Each must exist for that
# to work.
generate=false
for locale in en_US ja_JP zh_CN zh_TW ko_KR; do
    if ! locale -a 2>/dev/null | grep -qix "$locale.utf-\?8"; then
        as_root sed -i -E "s/^# *($locale.UTF-8 UTF-8)/\1/" /etc/locale.gen
        grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen ||
            echo "$locale.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
        generate=true
    fi
done
if $generate; then as_root locale-gen >/dev/null; fi
