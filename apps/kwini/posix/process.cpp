// SPDX-License-Identifier: MIT
#include "process.h"

namespace kwini {

void UseBinaryStreams() {}

}  // namespace kwini
