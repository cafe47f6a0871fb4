// SPDX-License-Identifier: MIT
// POSIX has no profile functions: compare applies their reading rules.
#include "system.h"

namespace kwini {

bool AskSystemProfileFunctions(std::string_view, std::vector<ProfileAnswer>*) { return false; }

}  // namespace kwini
