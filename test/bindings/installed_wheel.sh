#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installed_wheel.sh PYTHON SCRATCH WHEEL-OR-LIBRARY
# The Python binding as a user installs it: WHEEL (or a wheel written here
# around LIBRARY) goes into a fresh virtual environment of PYTHON with pip
# and no index, and must work from another folder with no KWINIFILE_LIBRARY,
# no LD_LIBRARY_PATH and no PYTHONPATH; then the binding's tests run against
# it, with the pytest that PYTHON carries.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python=$1
scratch=$2
wheel=$3
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere"
if [[ $wheel != *.whl ]]; then
    wheel=$scratch/$("$python" - "$root/bindings/python" "$scratch" "$wheel" <<'PYTHON'
import sys
source, scratch, library = sys.argv[1:]
sys.path.insert(0, source)
import build_backend
print(build_backend.build_wheel(scratch, {"library": library, "platform": "linux_x86_64"}))
PYTHON
)
fi

unset KWINIFILE_LIBRARY LD_LIBRARY_PATH PYTHONPATH
export PYTHONDONTWRITEBYTECODE=1
printf '[Display]\r\nTitle=Example Viewer  \r\nWidth=1280\r\n' >"$scratch/elsewhere/settings.ini"

# Nothing but the wheel: the library it carries must be the one loaded.
"$python" -m venv "$scratch/bare"
"$scratch/bare/bin/pip" install --quiet --no-index "$wheel"
answer=$(cd "$scratch/elsewhere" && "$scratch/bare/bin/python" -c '
import kwinifile, os
with kwinifile.IniFile("settings.ini") as f:
    print(f.get("Display", "Title"), f.get_int("Display", "Width"))
library = os.path.join(os.path.dirname(kwinifile.__file__), "libkwinifile.so.1")
maps = open("/proc/self/maps").read()
print("packaged" if library in maps else "NOT the packaged library")')
expected="Example Viewer 1280
packaged"
[ "$answer" = "$expected" ] || { echo "the installed wheel answers: $answer"; exit 1; }

# The binding's tests, with pytest from the system beside the wheel.
"$python" -m venv --system-site-packages "$scratch/tests"
"$scratch/tests/bin/pip" install --quiet --no-index "$wheel"
cd "$scratch/elsewhere"
"$scratch/tests/bin/python" -m pytest -q -p no:cacheprovider "$root/bindings/python/tests"
