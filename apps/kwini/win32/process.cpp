// SPDX-License-Identifier: MIT
#include "system.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

namespace kwini {

// Stops the C runtime translating line ends, so "\n" is not written as "\r\n".
void UseBinaryStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool ErrorsGoToTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace kwini
