#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installed_nupkg.sh SCRATCH SOURCE VERSION
# The NuGet package as a Mono user takes it: installed by nuget from the
# local source folder SOURCE, the binding's test program compiled against
# the package's assembly, then run from a folder laid out as the .NET SDK
# lays out a linux-x64 build (the program, the assembly, the package's
# runtimes/linux-x64/native/ files), with no LD_LIBRARY_PATH: once as the
# SDK leaves it, once with the dllmap that MSBuild copies beside an assembly.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$1
source=$2
version=$3
rm -rf "$scratch"
mkdir -p "$scratch"
HOME=$scratch nuget install Kwinifile -Version "$version" -Source "$source" \
    -OutputDirectory "$scratch/packages" -NoCache -NonInteractive
package=$scratch/packages/Kwinifile.$version
mcs -nologo -sdk:4.6.1 -r:"$package/lib/net461/Kwinifile.dll" -out:"$scratch/IniFileTest.exe" \
    "$root/bindings/dotnet/tests/IniFileTest.cs"

unset LD_LIBRARY_PATH MONO_PATH
for layout in sdk msbuild; do
    out=$scratch/$layout/bin/Release/net461/linux-x64
    mkdir -p "$out"
    cp "$scratch/IniFileTest.exe" "$package/lib/net461/Kwinifile.dll" \
        "$package/runtimes/linux-x64/native/"* "$out/"
    if [ $layout = msbuild ]; then cp "$package/lib/net461/Kwinifile.dll.config" "$out/"; fi
    echo "== $layout layout: $(cd "$out" && echo *)"
    (cd "$scratch" && mono "$out/IniFileTest.exe")
done
