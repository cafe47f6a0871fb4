// SPDX-License-Identifier: MIT
#include "query/copy_value.h"

namespace kwinifile {

tagKWINIFILERESULT CopyValue(const char* value, char* buffer, std::uint32_t size,
                             std::uint32_t* requiredSize) {
    if (buffer == nullptr) size = 0;
    // Copied while the CR is looked for, so that a value that fits is read
    // once and without a call. Only CR ends a value: a NUL inside the line is
    // copied like any byte.
    const std::uint32_t room = size > 0 ? size - 1 : 0;
    std::uint32_t length = 0;
    for (; length < room && value[length] != '\r'; ++length) buffer[length] = value[length];
    if (value[length] == '\r' && length < size) {
        buffer[length] = '\0';
        while (length > 0 && buffer[length - 1] == ' ') buffer[--length] = '\0';
        return KWINIFILE_OK;
    }
    // The buffer holds its size - 1 bytes already.
    while (value[length] != '\r') ++length;
    if (requiredSize != nullptr) *requiredSize = length + 1;
    if (buffer != nullptr) return KWINIFILE_BUFFERTOOSMALL;
    return requiredSize != nullptr ? KWINIFILE_OK : KWINIFILE_INVALIDARG;
}

}  // namespace kwinifile
