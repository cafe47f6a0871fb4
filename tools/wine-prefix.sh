# SPDX-License-Identifier: MIT
# Sourced by the Wine scripts. Each checkout runs Windows programs in a Wine
# prefix of its own under build/, unless WINEPREFIX says otherwise, so that
# the user's own prefix is left alone and two checkouts never share (and
# stop) one wineserver.
: "${WINEPREFIX:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine-prefix}"
export WINEPREFIX

# Creates the prefix when it is not there yet (a fresh clone's first ctest
# run), once: programs that start in parallel wait for the first to finish.
make_wine_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "creating the Wine prefix $WINEPREFIX" >&2
            # The wineserver it starts lives on: it must not inherit the lock.
            WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i 9>&- </dev/null \
                >"${TMPDIR:-/tmp}/kwinifile-wineboot.log" 2>&1 || true
        fi
    ) 9>"$WINEPREFIX.lock"
}
