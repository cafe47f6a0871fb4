# SPDX-License-Identifier: MIT
# Sourced by the Wine scripts. Each checkout runs Windows programs in a Wine
# prefix of its own under build/, unless WINEPREFIX says otherwise, so that
# the user's own prefix is left alone and two checkouts never share (and
# stop) one wineserver.
: "${WINEPREFIX:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine-prefix}"
export WINEPREFIX

# Creates the prefix when it is not there yet (a fresh clone's first Windows
# program), once: programs that start in parallel wait for the first to
# finish. The stamp is written when wineboot has finished; the registry files
# are no sign of that, since the wineserver writes them only later, lazily.
make_wine_prefix() {
    local stamp=$WINEPREFIX/kwinifile-prefix-made
    [ -f "$stamp" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$stamp" ]; then
            echo "creating the Wine prefix $WINEPREFIX" >&2
            local log=${TMPDIR:-/tmp}/kwinifile-wineboot.$$.log
            # The wineserver it starts lives on: it must not inherit the lock.
            if WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i 9>&- </dev/null \
                >"$log" 2>&1; then
                touch "$stamp"
            else
                echo "wineboot failed:" >&2
                cat "$log" >&2
            fi
            rm -f "$log"
        fi
    ) 9>"$WINEPREFIX.lock"
}
