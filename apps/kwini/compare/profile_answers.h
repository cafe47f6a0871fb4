/* SPDX-License-Identifier: MIT */
// The Windows profile functions' answers for a file, one implementation per
// platform: on Windows the functions themselves, elsewhere their reading
// rules (compare/profile_reading.h).
#ifndef KWINI_COMPARE_PROFILE_ANSWERS_H
#define KWINI_COMPARE_PROFILE_ANSWERS_H

#include "compare/profile_reading.h"

#include <string>
#include <string_view>
#include <vector>

namespace kwini {

// What the profile functions give for a file holding bytes, in the order
// they list sections and keys. Throws std::runtime_error when they cannot
// be asked (on Windows: no private copy of the file could be written).
std::vector<ProfileAnswer> AskProfileFunctions(std::string_view bytes);

}  // namespace kwini

#endif
