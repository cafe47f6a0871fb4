#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes dist/kwinifile-<version>.tar.gz, the sources as they are in the
# checkout (what git tracks or would track: no build output), under the
# folder kwinifile-<version>/, and dist/kwinifile-<version>.tar.gz.sha256
# beside it, in sha256sum's format. The same sources give the same bytes:
# names sorted, every date the last commit's (SOURCE_DATE_EPOCH when set),
# no owner, modes from the executable bit alone, gzip without a name or a
# date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist
version=$(sed -n 's/^#define KWINIFILE_VERSION_STRING "\(.*\)"$/\1/p' "$root/include/kwinifile.h")
name=kwinifile-$version
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
mkdir -p "$dist"

# archive OUTPUT: writes the archive.
archive() {
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
        LC_ALL=C sort -z |
        tar --null --no-recursion -T - --sort=name --mtime="@$epoch" --owner=0 --group=0 \
            --numeric-owner --mode='u=rwX,go=rX' --format=gnu --transform="s|^|$name/|" -cf - |
        gzip -9n) >"$1"
}
archive "$dist/$name.tar.gz"
# Twice, and the same bytes.
archive "$dist/$name.tar.gz.again"
cmp -s "$dist/$name.tar.gz" "$dist/$name.tar.gz.again" ||
    { echo "$name.tar.gz comes out otherwise when made again"; exit 1; }
rm "$dist/$name.tar.gz.again"
# Nothing a build writes.
built=$(tar -tzf "$dist/$name.tar.gz" | grep -E "^$name/(build|dist)/|\.(o|ppu|obj|a|so|dll|exe)$" || true)
[ -z "$built" ] || { echo "$name.tar.gz holds build output:" $built; exit 1; }
(cd "$dist" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256")
echo "$dist/$name.tar.gz"
