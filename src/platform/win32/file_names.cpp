// File names on Windows: lstrcmpiA, the comparison Windows users expect of
// names (whole string, without regard to case, under the user's locale).
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {

bool FileNamesMatch(const char* left, const char* right) {
    return lstrcmpiA(left, right) == 0;
}

}  // namespace platform
}  // namespace kwinifile
