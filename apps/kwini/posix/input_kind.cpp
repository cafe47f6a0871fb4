// SPDX-License-Identifier: MIT
#include "system.h"

#include <sys/stat.h>

namespace kwini {

// A FIFO, a pipe behind /dev/stdin or /dev/fd/N among them, is read as it
// comes; a device is not, as it may never end.
bool IsStream(const std::string& file) {
    struct stat status;
    return file == "-" || (stat(file.c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
}

}  // namespace kwini
