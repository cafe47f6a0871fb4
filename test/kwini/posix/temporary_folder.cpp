// SPDX-License-Identifier: MIT
#include "temporary_folder.h"

#include <cstdlib>

namespace kwinifile_test {

std::string UseTemporaryFolder(const std::string& folder) {
    const char* before = std::getenv("TMPDIR");
    // Copied first, since setenv or unsetenv may invalidate getenv's pointer; passed back in, an
    // empty copy unsets TMPDIR.
    const std::string previous = before ? before : "";
    if (folder.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", folder.c_str(), 1);
    return previous;
}

}  // namespace kwinifile_test
