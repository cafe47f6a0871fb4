// SPDX-License-Identifier: MIT
#include "system.h"

#include <cerrno>
#include <cstdlib>
#include <windows.h>

namespace kwini {

void ReportFailedWrites() {}

// errno may no longer be the failed write's by the time it is asked (and
// the C runtime gives EINVAL for some pipe errors), so a pipe is asked
// itself: a write of nothing fails once its reader has gone.
bool ReaderHasGone(int error) {
    if (error == EPIPE) return true;
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (GetFileType(output) != FILE_TYPE_PIPE) return false;
    DWORD written = 0;
    if (WriteFile(output, "", 0, &written, nullptr)) return false;
    const DWORD last = GetLastError();
    return last == ERROR_BROKEN_PIPE || last == ERROR_NO_DATA;
}

void EndAsCatWould() { std::_Exit(141); }

}  // namespace kwini
