// SPDX-License-Identifier: MIT
// File names on Windows: lstrcmpiA, the comparison Windows users expect of
// names (whole string, without regard to case, under the user's locale).
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {

// The registry settles a name spelled byte for byte as an entry's before it
// asks here, since lstrcmpiA goes through the locale's collation, which
// costs microseconds and under some systems runs one thread at a time.
bool FileNamesMatch(const char* left, const char* right) { return lstrcmpiA(left, right) == 0; }

}  // namespace platform
}  // namespace kwinifile
