// SPDX-License-Identifier: MIT
#include "system.h"

namespace kwini {

bool AnsiToUtf8(const std::string&, std::string*) { return false; }

}  // namespace kwini
