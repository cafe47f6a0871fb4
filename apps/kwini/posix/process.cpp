// SPDX-License-Identifier: MIT
#include "system.h"

#include <unistd.h>

namespace kwini {

void UseBinaryStreams() {}

bool ErrorsGoToTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace kwini
