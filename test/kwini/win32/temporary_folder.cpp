// SPDX-License-Identifier: MIT
#include "temporary_folder.h"

#include <windows.h>

namespace kwinifile_test {

// Sets TMP and TEMP together, where a null value removes both, and returns the earlier TMP, or an
// empty string when it was unset or longer than MAX_PATH.
std::string UseTemporaryFolder(const std::string& folder) {
    char before[MAX_PATH + 1] = "";
    const DWORD length = GetEnvironmentVariableA("TMP", before, sizeof before);
    const char* value = folder.empty() ? nullptr : folder.c_str();
    SetEnvironmentVariableA("TMP", value);
    SetEnvironmentVariableA("TEMP", value);
    return length > 0 && length <= MAX_PATH ? before : "";
}

}  // namespace kwinifile_test
