# SPDX-License-Identifier: MIT
# Sourced by the scripts that run Windows programs. Creates the Wine prefix
# once, before programs start in parallel, and keeps one wineserver up while
# they run, so each program starts fast; stops it at exit. Wine's standard
# handles go to files or nowhere, so it never holds a caller's pipe open.
# A script run by another that holds a session already (bench/run under
# tools/test.sh) uses that one and leaves it up: other stages still run
# Windows programs in it.
. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"

start_wine_session() {
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    [ "${KWINIFILE_WINE_SESSION:-}" = "$WINEPREFIX" ] && return 0
    make_wine_prefix
    wineserver -p </dev/null >/dev/null 2>&1 || true  # one may be up already
    export KWINIFILE_WINE_SESSION=$WINEPREFIX
    trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
}
