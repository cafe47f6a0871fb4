#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kwini's bash completion, sourced into bash as a user's shell sources it,
# asked for the words it offers as a <TAB> would ask.
#   completion_test.sh KWINI COMPLETION
set -u
kwini=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
completion=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
folder=$(mktemp -d "${TMPDIR:-/tmp}/kwini-completion.XXXXXX") || exit 2
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/bin"
ln -s "$kwini" "$folder/bin/kwini"
export PATH=$folder/bin:$PATH
cd "$folder" || exit 2
printf '[Display]\r\nTitle=x\r\n Width=1\r\n[ Paths ]\r\nData=d\r\n[Display]\r\nDepth=2\r\n[Colors]\r\n' >settings.ini
# shellcheck source=/dev/null
. "$completion"

failures=0
# expect WORDS... -- OFFERED...: the words of the command line, the last one
# being completed, and the words offered, in order.
expect() {
    local words=() offered=()
    while [ "$1" != -- ]; do words+=("$1"); shift; done
    shift
    offered=("$@")
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    _kwini
    if [ "${COMPREPLY[*]-}" != "${offered[*]-}" ] || [ ${#COMPREPLY[@]} -ne ${#offered[@]} ]; then
        printf 'FAIL: %s<TAB> offered [%s], not [%s]\n' "${words[*]}" "${COMPREPLY[*]-}" "${offered[*]-}"
        failures=$((failures + 1))
    fi
}

expect kwini g -- get
expect kwini l -- list lint
expect kwini '' -- get int list why lint dump fix compare --help --version
expect kwini get settings.ini '' -- Display '\ Paths\ ' Colors
expect kwini get settings.ini C -- Colors
expect kwini why settings.ini Display '' -- Title '\ Width'
expect kwini get settings.ini '\ Paths\ ' '' -- Data
expect kwini get --default 0 settings.ini D -- Display
expect kwini list settings.ini '' -- Display '\ Paths\ ' Colors
expect kwini get settings.ini Display Title '' --
expect kwini lint settings.ini '' --
expect kwini get settings.ini Display Title - -- --default --json -z --help
expect kwini fix settings.ini --i -- --in-place
expect kwini get sett -- settings.ini
expect kwini get absent.ini '' --
[ $failures -eq 0 ] && echo "kwini completion: every word offered as expected"
exit $((failures > 0))
