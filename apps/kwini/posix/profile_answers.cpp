// SPDX-License-Identifier: MIT
// POSIX has no profile functions: compare applies their reading rules.
#include "system.h"

namespace kwini {

bool AskSystemProfileFunctions(std::string_view, const ProfileAnswerSink&) { return false; }

}  // namespace kwini
