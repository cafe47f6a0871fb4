// SPDX-License-Identifier: MIT
// Win32 file calls, exactly those an INI reader on Windows has always made:
// other openers may read and write the file while it is read, not delete it;
// the size comes from GetFileSize and the bytes from one ReadFile.
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {
namespace {

HANDLE AsHandle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// A reserved name (NUL, CON, COM1, ... with any folder or extension) opens a
// device, and a read of a serial port or a pipe may wait forever: only a
// file on disk is an INI file.
bool OpenFile(const char* name, FileHandle* handle) {
    const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return false;
    }
    *handle = reinterpret_cast<FileHandle>(file);
    return true;
}

// 0xFFFFFFFF is also a valid low half, so only the error code tells failure.
bool FileSize(FileHandle handle, std::uint64_t* size) {
    DWORD high = 0;
    const DWORD low = GetFileSize(AsHandle(handle), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    *size = (static_cast<std::uint64_t>(high) << 32) | low;
    return true;
}

bool ReadFile(FileHandle handle, char* destination, std::uint32_t count, std::uint32_t* bytesRead) {
    DWORD got = 0;
    if (!::ReadFile(AsHandle(handle), destination, count, &got, nullptr)) return false;
    *bytesRead = got;
    return true;
}

void CloseFile(FileHandle handle) { CloseHandle(AsHandle(handle)); }

const FileSystem kWin32FileSystem = {OpenFile, FileSize, ReadFile, CloseFile};

}  // namespace

const FileSystem& NativeFileSystem() { return kWin32FileSystem; }

}  // namespace platform
}  // namespace kwinifile
