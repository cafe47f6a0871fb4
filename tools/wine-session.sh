# Sourced by the scripts that run Windows programs: keeps one wineserver up
# while they run, so each program starts fast, and stops it at exit. Its
# standard handles go nowhere, so it never holds a caller's pipe open.
start_wine_session() {
    WINEDEBUG=-all wineserver -p </dev/null >/dev/null 2>&1 || true  # one may be up already
    trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
}
