#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes dist/Kwinifile.<version>.nupkg with Debian's nuget from
# bindings/dotnet/Kwinifile.nuspec:
#   lib/net461/Kwinifile.dll, .xml, .dll.config  the assembly (Mono's mcs),
#                                 its documentation and Mono's dllmap
#   runtimes/linux-x64/native/    libkwinifile.so, the name .NET probes for
#                                 DllImport("kwinifile"), and
#                                 libkwinifile.so.1, the dllmap's
#   runtimes/win-x86/native/, runtimes/win-x64/native/   kwinifile.dll
#   LICENSE
# then installs the package from dist/ as a user would and runs a client
# from a folder laid out as the .NET SDK lays out a linux-x64 build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/package/nuget
dist=$root/dist
libraries=$root/build/package/libraries
version=$(sed -n 's/^#define KWINIFILE_VERSION_STRING "\(.*\)"$/\1/p' "$root/include/kwinifile.h")
bash "$root/tools/package-libraries.sh"
rm -rf "$work"
mkdir -p "$work/stage/lib/net461" "$dist"

# The .NET Framework 4.6.1 reference assemblies: what NuGet gives net461 and
# later, Mono, and .NET (Core) through its .NET Framework fallback.
bindings=$root/bindings/dotnet
lib=$work/stage/lib/net461
mcs -nologo -sdk:4.6.1 -target:library -out:"$lib/Kwinifile.dll" -doc:"$lib/Kwinifile.xml" \
    "$bindings"/*.cs
cp "$bindings/Kwinifile.dll.config" "$lib/"
for rid in linux-x64 win-x86 win-x64; do mkdir -p "$work/stage/runtimes/$rid/native"; done
native=$work/stage/runtimes
cp "$libraries/linux-x64/libkwinifile.so.1" "$native/linux-x64/native/libkwinifile.so"
cp "$libraries/linux-x64/libkwinifile.so.1" "$native/linux-x64/native/libkwinifile.so.1"
cp "$libraries/win-x86/kwinifile.dll" "$native/win-x86/native/"
cp "$libraries/win-x64/kwinifile.dll" "$native/win-x64/native/"
cp "$root/LICENSE" "$work/stage/"

package=$dist/Kwinifile.$version.nupkg
rm -f "$package"
# nuget keeps its caches under HOME; the build's folder is enough for them.
HOME=$work nuget pack "$bindings/Kwinifile.nuspec" -Version "$version" -BasePath "$work/stage" \
    -OutputDirectory "$dist" -NoPackageAnalysis -NonInteractive >"$work/pack.log" 2>&1 ||
    { cat "$work/pack.log"; exit 1; }

listed=$(unzip -Z1 "$package" | grep -v -e '^_rels/' -e '^package/' -e '^\[Content_Types\]' | sort)
expected=$(sort <<EXPECTED
Kwinifile.nuspec
LICENSE
lib/net461/Kwinifile.dll
lib/net461/Kwinifile.dll.config
lib/net461/Kwinifile.xml
runtimes/linux-x64/native/libkwinifile.so
runtimes/linux-x64/native/libkwinifile.so.1
runtimes/win-x64/native/kwinifile.dll
runtimes/win-x86/native/kwinifile.dll
EXPECTED
)
[ "$listed" = "$expected" ] ||
    { echo "$package holds (expected):"; diff <(echo "$expected") <(echo "$listed"); exit 1; }
nuspec=$(unzip -p "$package" Kwinifile.nuspec)
for field in "<id>Kwinifile</id>" "<version>$version</version>" \
    "<authors>the kwinifile authors</authors>" \
    "<licenseUrl>https://opensource.org/licenses/MIT</licenseUrl>"; do
    grep -qF "$field" <<<"$nuspec" || { echo "Kwinifile.nuspec in the package lacks $field"; exit 1; }
done
echo "$package"

bash "$root/test/bindings/installed_nupkg.sh" "$work/check" "$dist" "$version" >"$work/check.log" 2>&1 ||
    { cat "$work/check.log"; exit 1; }
