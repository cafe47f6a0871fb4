// SPDX-License-Identifier: MIT
#include "system.h"

#include "win32/system_message.h"

#include "cache/load_ini_text.h"

#include <cerrno>
#include <cstring>
#include <windows.h>

namespace kwini {
namespace {

bool IsAsciiDigit(char c) { return c >= '1' && c <= '9'; }

// The device name that file's last part is, "NUL" for "C:\x\nul.ini":
// Windows takes CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 for its
// devices in any folder, in any letter case and with any extension; empty
// for any other name.
std::string ReservedDeviceName(const std::string& file) {
    const std::size_t slash = file.find_last_of("\\/:");
    std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (name == device) return name;
    if (name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
        IsAsciiDigit(name[3]))
        return name;
    return "";
}

}  // namespace

std::string OpenFailureReason(const std::string& file) {
    const std::string device = ReservedDeviceName(file);
    if (!device.empty())
        return device + " is a reserved device name on Windows, with any extension, and no file; "
               "give the file another name";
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
