// SPDX-License-Identifier: MIT
#include "ansi_text.h"

namespace kwini {

bool AnsiToUtf8(const std::string&, std::string*) { return false; }

}  // namespace kwini
