// SPDX-License-Identifier: MIT
#include "system.h"

#include "win32/system_message.h"

#include "cache/load_ini_text.h"

#include <cerrno>
#include <cstring>
#include <windows.h>

namespace kwini {

std::string OpenFailureReason(const std::string& file) {
    // As the library opens it, so that the error is the one it met.
    const HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder gives "Access is denied", which sends a user to look at
        // permissions instead.
        const DWORD attributes = GetFileAttributesA(file.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return std::strerror(EISDIR);
        return SystemMessage(error);
    }
    const DWORD type = GetFileType(handle);
    LARGE_INTEGER size;
    const bool sized = GetFileSizeEx(handle, &size) != 0;
    CloseHandle(handle);
    if (type != FILE_TYPE_DISK) return "not a file on disk (a device or a pipe)";
    if (sized && static_cast<unsigned long long>(size.QuadPart) > kwinifile::kLargestIniFileSize)
        return "too large: the library holds files of less than 4 GiB";
    return "the file opens, but the library could not read it or had no memory to hold it";
}

}  // namespace kwini
