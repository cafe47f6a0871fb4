// SPDX-License-Identifier: MIT
#include "system.h"

#include "cache/load_ini_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwini {

// Tests the causes in turn, first by stat and then by opening, so each later answer rests on the
// earlier tests having passed.
std::string OpenFailureReason(const std::string& file) {
    struct stat status;
    if (stat(file.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    // The library opens regular files only; a FIFO is read as a stream.
    if (!S_ISREG(status.st_mode)) return "not a regular file (a socket or a device)";
    // O_NONBLOCK keeps the open from waiting even if the name has become a FIFO since the stat
    // above.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::strerror(errno);
    close(descriptor);
    if (static_cast<unsigned long long>(status.st_size) > kwinifile::kLargestIniFileSize)
        return "too large: the library holds files of less than 4 GiB";
    return "the file opens, but the library could not read it or had no memory to hold it";
}

}  // namespace kwini
