// SPDX-License-Identifier: MIT
#include "query/copy_value.h"

#include <cstring>

namespace kwinifile {

tagKWINIFILERESULT CopyValue(const char* value, char* buffer, std::uint32_t size,
                             std::uint32_t* requiredSize) {
    // Only CR ends a value: a NUL inside the line is copied like any byte.
    std::uint32_t length = 0;
    while (value[length] != '\r') ++length;
    if (buffer == nullptr) size = 0;

    if (length < size) {
        std::memcpy(buffer, value, length);
        buffer[length] = '\0';
        while (length > 0 && buffer[length - 1] == ' ') buffer[--length] = '\0';
        return KWINIFILE_OK;
    }
    if (buffer != nullptr && size > 0) std::memcpy(buffer, value, size - 1);
    if (requiredSize != nullptr) *requiredSize = length + 1;
    if (buffer != nullptr) return KWINIFILE_BUFFERTOOSMALL;
    return requiredSize != nullptr ? KWINIFILE_OK : KWINIFILE_INVALIDARG;
}

}  // namespace kwinifile
