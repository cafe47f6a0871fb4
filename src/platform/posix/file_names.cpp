// SPDX-License-Identifier: MIT
// File names on POSIX: equal when their bytes are, as the file system tells
// names apart. A.ini and a.ini are two files on Linux, so they are two
// entries here.
#include "platform/platform.h"

#include <cstring>

namespace kwinifile {
namespace platform {

bool FileNamesMatch(const char* left, const char* right) { return std::strcmp(left, right) == 0; }

}  // namespace platform
}  // namespace kwinifile
