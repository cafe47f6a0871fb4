// SPDX-License-Identifier: MIT
// File names on Windows: lstrcmpiA, the comparison Windows users expect of
// names (whole string, without regard to case, under the user's locale).
#include "platform/platform.h"

#include <windows.h>

#include <cstring>

namespace kwinifile {
namespace platform {

// Every query looks its file up by name, and lstrcmpiA goes through the
// locale's collation each time, which costs microseconds. Names spelled
// byte for byte alike compare equal under any locale, so they are settled
// without it.
bool FileNamesMatch(const char* left, const char* right) {
    return std::strcmp(left, right) == 0 || lstrcmpiA(left, right) == 0;
}

}  // namespace platform
}  // namespace kwinifile
