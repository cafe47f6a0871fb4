# Sourced by the Wine scripts. Each checkout runs Windows programs in a Wine
# prefix of its own under build/, unless WINEPREFIX says otherwise, so that
# the user's own prefix is left alone and two checkouts never share (and
# stop) one wineserver.
: "${WINEPREFIX:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine-prefix}"
export WINEPREFIX
