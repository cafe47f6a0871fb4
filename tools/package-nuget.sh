#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes dist/Kwinifile.<version>.nupkg with Debian's nuget from
# bindings/dotnet/Kwinifile.nuspec:
#   lib/net461/Kwinifile.dll, .xml, .dll.config  the assembly (Mono's mcs),
#                                 versioned as include/kwinifile.h says, its
#                                 documentation and Mono's dllmap
#   runtimes/linux-x64/native/    libkwinifile.so, the name .NET probes for
#                                 DllImport("kwinifile"), and
#                                 libkwinifile.so.1, the dllmap's
#   runtimes/linux-arm64/native/  the same two for 64-bit ARM
#   runtimes/win-x86/native/, runtimes/win-x64/native/   kwinifile.dll
#   LICENSE
# then installs the package from dist/ as a user would and runs a client
# from a folder laid out as the .NET SDK lays out a linux-x64 build. No Mono
# here runs the arm64 library: tools/package-libraries.sh checks what it
# offers instead, and this script that the package carries it.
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
# The assembly's version is the library's; the SDK's build writes the same
# attributes from the project's <Version>.
cat >"$work/AssemblyVersion.cs" <<CSHARP
[assembly: System.Reflection.AssemblyVersion("$version.0")]
[assembly: System.Reflection.AssemblyFileVersion("$version.0")]
[assembly: System.Reflection.AssemblyInformationalVersion("$version")]
[assembly: System.Reflection.AssemblyProduct("kwinifile")]
CSHARP
mcs -nologo -sdk:4.6.1 -target:library -out:"$lib/Kwinifile.dll" -doc:"$lib/Kwinifile.xml" \
    "$bindings"/*.cs "$work/AssemblyVersion.cs"
cp "$bindings/Kwinifile.dll.config" "$lib/"
# Every platform tools/package-libraries.sh builds, under its RID; a Linux
# library under the name .NET probes for too.
native_files=()
for folder in "$libraries"/*/; do
    rid=$(basename "$folder")
    mkdir -p "$work/stage/runtimes/$rid/native"
    case $rid in
        linux-*) names=(libkwinifile.so libkwinifile.so.1) ;;
        win-*) names=(kwinifile.dll) ;;
    esac
    for name in "${names[@]}"; do
        cp "$folder"/* "$work/stage/runtimes/$rid/native/$name"
        native_files+=("runtimes/$rid/native/$name")
    done
done
cp "$root/LICENSE" "$work/stage/"

package=$dist/Kwinifile.$version.nupkg
rm -f "$package"
# Debian's nuget (2.8) knows neither <license type="file"> nor <readme>
# (NuGet 4.9 and 5.10): the licence is named by licenseUrl and is inside.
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
$(printf '%s\n' "${native_files[@]}")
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
# The assembly, as a program sees it, carries the header's version.
cat >"$work/ShowVersion.cs" <<'CSHARP'
using System;
using System.Reflection;
static class ShowVersion
{
    static void Main(string[] arguments)
    {
        var assembly = Assembly.LoadFrom(arguments[0]);
        Console.WriteLine(assembly.GetName().Version + " " +
            assembly.GetCustomAttribute<AssemblyFileVersionAttribute>().Version + " " +
            assembly.GetCustomAttribute<AssemblyInformationalVersionAttribute>().InformationalVersion);
    }
}
CSHARP
mcs -nologo -out:"$work/ShowVersion.exe" "$work/ShowVersion.cs"
unzip -q -o "$package" lib/net461/Kwinifile.dll -d "$work/unpacked"
shown=$(mono "$work/ShowVersion.exe" "$work/unpacked/lib/net461/Kwinifile.dll")
[ "$shown" = "$version.0 $version.0 $version" ] ||
    { echo "Kwinifile.dll in the package says its version is $shown, not $version"; exit 1; }
for name in libkwinifile.so libkwinifile.so.1; do
    unzip -p "$package" "runtimes/linux-arm64/native/$name" |
        cmp -s - "$libraries/linux-arm64/libkwinifile.so.1" ||
        { echo "$package's runtimes/linux-arm64/native/$name is not the arm64 library"; exit 1; }
done
echo "$package"

bash "$root/test/bindings/installed_nupkg.sh" "$work/check" "$dist" "$version" >"$work/check.log" 2>&1 ||
    { cat "$work/check.log"; exit 1; }
