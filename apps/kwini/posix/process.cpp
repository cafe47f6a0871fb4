// SPDX-License-Identifier: MIT
#include "process.h"

namespace kwini {

void UseBinaryOutput() {}

}  // namespace kwini
