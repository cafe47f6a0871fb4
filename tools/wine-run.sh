#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, for ctest and the scripts.
#
# The program's output goes to a file first and is shown afterwards: Wine's
# helper processes inherit the standard handles and may outlive the program,
# and a pipe they hold open would keep the reader waiting forever.
. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
make_wine_prefix
log=$(mktemp "${TMPDIR:-/tmp}/kwinifile-wine.XXXXXX") || exit 1
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" wine "$@" >"$log" 2>&1 </dev/null
status=$?
cat "$log"
rm -f "$log"
exit $status
