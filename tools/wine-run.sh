#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, for ctest and the scripts.
#
# The program's output goes to a file first and is shown afterwards: Wine's
# helper processes inherit the standard handles and may outlive the program,
# and a pipe they hold open would keep the reader waiting forever.
. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
make_wine_prefix
#
# With dozens of programs starting at once, Wine now and then fails to start
# one ("ShellExecuteEx failed", in the locale's words around that name), and
# the same program starts the next time. Only that failure is tried again: the
# program never ran, so nothing it did is repeated.
log=$(mktemp "${TMPDIR:-/tmp}/kwinifile-wine.XXXXXX") || exit 1
for attempt in 1 2 3; do
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" wine "$@" >"$log" 2>&1 </dev/null
    status=$?
    [ $status -ne 0 ] && [ $attempt -lt 3 ] && grep -q 'ShellExecuteEx' "$log" || break
    sleep 1
done
cat "$log"
rm -f "$log"
exit $status
