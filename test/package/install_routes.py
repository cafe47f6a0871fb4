# SPDX-License-Identifier: MIT
"""Runs every install route of docs/install.md, exactly as written, on dist/.

    python3 test/package/install_routes.py [ROUTE...]

A fenced block's info string is its language, then words: route=A,B (the
routes it belongs to; none: every route), file=NAME (written to NAME, not
run), output (what the route's last run block prints). Each route runs in
build/install-routes/ROUTE/, which holds a link to dist/, as a fresh user
on a fresh copy of this machine: an overlay of the root filesystem in a
mount namespace of its own, so that the route's `sudo apt install` changes
that copy alone, with HOME in the route's folder (Wine makes its prefix
there) and nothing of the caller's environment. Every route named in
ROUTES must be there: a route dropped from the page fails as one that
breaks does.
"""

import concurrent.futures
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, "docs", "install.md")
WORK = os.path.join(ROOT, "build", "install-routes")
ROUTES = ("debian-pkgconfig", "debian-cmake", "kwini", "fetchcontent", "add-subdirectory",
          "mingw-x64", "mingw-x86", "mingw-cmake-x64", "mingw-cmake-x86", "python-wheel",
          "python-sdist", "mono", "fpc")
FENCE = re.compile(r"^```(\S+)([^\n]*)\n(.*?)^```$", re.M | re.S)
# A version in a command, not a minimum one of CMake's.
VERSION = re.compile(r"(?<!VERSION )\b\d+\.\d+\.\d+\b")
PARALLEL = 4
TIMEOUT = 900


def blocks(page):
    """The page's marked blocks: [(language, words, text)], in order."""
    found = []
    for match in FENCE.finditer(page):
        words = {}
        for word in match.group(2).split():
            key, _, value = word.partition("=")
            words[key] = value
        found.append((match.group(1), words, match.group(3)))
    return found


def belongs(words, route):
    return "route" not in words or route in words["route"].split(",")


def plan(all_blocks, route):
    """(files, commands, expected) of route: the files to write, the run
    blocks in order, the output of the last."""
    files, commands, expected = {}, [], None
    for language, words, text in all_blocks:
        if not belongs(words, route):
            continue
        if "file" in words:
            files[words["file"]] = text
        elif "output" in words:
            expected = text
        elif language == "sh":
            commands.append(text)
    return files, commands, expected


def script(folder, commands):
    """The route as one bash script: its blocks as written, the last one's
    output into a file."""
    body = ["set -euo pipefail", f"cd {shlex.quote(folder)}"]
    for number, text in enumerate(commands[:-1], 1):
        body += [f"echo '== block {number}' >&2", text.rstrip("\n")]
    body += ["echo '== last block' >&2", "{", commands[-1].rstrip("\n"),
             f"}} >{shlex.quote(folder)}/output.txt"]
    return "\n".join(body) + "\n"


# Mounts a copy of the root filesystem whose changes go to the upper folder,
# the route's folder itself over its copy, and runs the script there as a
# fresh user would: root may write the copy's /usr as sudo lets a user.
SYSTEM = r"""
set -eu
overlay=$1 folder=$2
mount -t overlay overlay -o "lowerdir=/,upperdir=$overlay/upper,workdir=$overlay/work" "$overlay/root"
for place in dev proc sys; do mount --rbind "/$place" "$overlay/root/$place"; done
mount --bind "$folder" "$overlay/root$folder"
exec chroot "$overlay/root" /usr/bin/env -i HOME="$folder/home" LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree=;mshtml=" \
    bash -c 'bash "$0/route.sh"; status=$?; wineserver -k 2>/dev/null; exit $status' "$folder"
"""

SUDO = "#!/bin/sh\n# A user with sudo, who is root already here.\nexec \"$@\"\n"


def run_route(all_blocks, route):
    """Runs route; returns (route, failure or None, seconds)."""
    started = time.monotonic()
    files, commands, expected = plan(all_blocks, route)
    if not commands:
        return route, "docs/install.md has no commands for it", 0
    if expected is None:
        return route, "docs/install.md gives no output for it", 0
    folder = os.path.join(WORK, route)
    overlay = os.path.join(WORK, f"{route}.overlay")
    for old in (folder, overlay):
        if os.path.exists(old):
            subprocess.run(["rm", "-rf", old], check=True)
    os.makedirs(os.path.join(folder, "home"))
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
            out.write(text)
    os.symlink(os.path.join(ROOT, "dist"), os.path.join(folder, "dist"))
    with open(os.path.join(folder, "route.sh"), "w", encoding="utf-8") as out:
        out.write(script(folder, commands))
    for part in ("upper/usr/local/bin", "work", "root"):
        os.makedirs(os.path.join(overlay, part))
    sudo = os.path.join(overlay, "upper/usr/local/bin/sudo")
    with open(sudo, "w", encoding="utf-8") as out:
        out.write(SUDO)
    os.chmod(sudo, 0o755)
    with open(os.path.join(folder, "log.txt"), "wb") as log:
        try:
            status = subprocess.run(
                ["unshare", "--mount", "--propagation", "private", "bash", "-c", SYSTEM,
                 "system", overlay, folder],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                timeout=TIMEOUT).returncode
        except subprocess.TimeoutExpired:
            status = "timeout"
    subprocess.run(["rm", "-rf", overlay], check=False)
    seconds = time.monotonic() - started
    if status != 0:
        with open(os.path.join(folder, "log.txt"), encoding="utf-8", errors="replace") as log:
            tail = "".join(log.readlines()[-40:])
        return route, f"failed ({status}); the end of {folder}/log.txt:\n{tail}", seconds
    with open(os.path.join(folder, "output.txt"), "rb") as out:
        shown = out.read().decode("utf-8", "replace").replace("\r", "")
    if shown != expected:
        return route, f"printed {shown!r}, docs/install.md says {expected!r}", seconds
    return route, None, seconds


def main(chosen):
    with open(PAGE, encoding="utf-8") as page_file:
        all_blocks = blocks(page_file.read())
    with open(os.path.join(ROOT, "include", "kwinifile.h"), encoding="utf-8") as header:
        version = re.search(r'^#define KWINIFILE_VERSION_STRING "([^"]+)"$', header.read(),
                            re.M).group(1)
    failures = []
    named = {v for _, words, text in all_blocks if "route" in words or "file" in words
             for v in VERSION.findall(text)}
    if named - {version}:
        failures.append(f"docs/install.md names version {sorted(named - {version})}, "
                        f"include/kwinifile.h says {version}")
    marked = {r for _, words, _ in all_blocks if "route" in words for r in words["route"].split(",")}
    unknown = marked - set(ROUTES)
    if unknown:
        failures.append(f"docs/install.md marks routes this test does not know: {sorted(unknown)}")
    routes = chosen or ROUTES
    os.makedirs(WORK, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
        results = pool.map(lambda route: run_route(all_blocks, route), routes)
        for route, failure, seconds in results:
            print(f"{route}: {'passed' if failure is None else 'FAILED'}, {seconds:.0f} s",
                  flush=True)
            if failure:
                failures.append(f"{route}: {failure}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
