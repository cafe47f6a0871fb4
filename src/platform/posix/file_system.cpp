// SPDX-License-Identifier: MIT
// POSIX file calls. Only regular files open: a directory, FIFO or device
// cannot be an INI file; opening one must neither wait for a FIFO writer nor
// make a terminal the process's controlling terminal.
#include "platform/platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwinifile {
namespace platform {
namespace {

bool OpenFile(const char* name, FileHandle* handle) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // O_NONBLOCK has done its work once the file is known to be regular; a
    // file system that honours it there could fail the read with EAGAIN.
    const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return false;
    }
    *handle = fd;
    return true;
}

bool FileSize(FileHandle handle, std::uint64_t* size) {
    struct stat status;
    if (::fstat(static_cast<int>(handle), &status) != 0) return false;
    *size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

// read() may deliver less than asked without being at the end, so keep
// asking until the count is met or the file ends.
bool ReadFile(FileHandle handle, char* destination, std::uint32_t count, std::uint32_t* bytesRead) {
    std::uint32_t total = 0;
    while (total < count) {
        const ssize_t got = ::read(static_cast<int>(handle), destination + total, count - total);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        total += static_cast<std::uint32_t>(got);
    }
    *bytesRead = total;
    return true;
}

void CloseFile(FileHandle handle) { ::close(static_cast<int>(handle)); }

const FileSystem kPosixFileSystem = {OpenFile, FileSize, ReadFile, CloseFile};

}  // namespace

const FileSystem& NativeFileSystem() { return kPosixFileSystem; }

}  // namespace platform
}  // namespace kwinifile
