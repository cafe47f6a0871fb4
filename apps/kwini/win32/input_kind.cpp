// SPDX-License-Identifier: MIT
#include "system.h"

namespace kwini {

// A named pipe is known by its name alone: opening one to ask would connect
// to its server.
bool IsStream(const std::string& file) {
    static const char kPipes[] = "\\\\.\\pipe\\";
    if (file == "-") return true;
    if (file.size() <= sizeof kPipes - 1) return false;
    for (std::size_t i = 0; i < sizeof kPipes - 1; ++i) {
        const char c = file[i] == '/' ? '\\' : file[i];
        if ((c | 0x20) != (kPipes[i] | 0x20)) return false;
    }
    return true;
}

}  // namespace kwini
