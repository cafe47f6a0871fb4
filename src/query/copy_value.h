/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_COPY_VALUE_H
#define KWINIFILE_QUERY_COPY_VALUE_H

#include "kwinifile.h"

#include <cstdint>

namespace kwinifile {

// Copies the value that starts at value and runs to the next CR byte (the
// text's frame guarantees one) under the buffer-size protocol. L is its
// length up to that CR, trailing spaces included.
//
// buffer: nullptr, or size writable bytes; nullptr counts as size 0, so it is
//   never written through.
// When L + 1 <= size: buffer receives the value with trailing spaces (0x20)
//   removed and a NUL; requiredSize is untouched; returns KWINIFILE_OK.
// Otherwise: buffer, when given, receives the first size - 1 bytes and no NUL;
//   requiredSize, when given, receives L + 1; returns KWINIFILE_BUFFERTOOSMALL
//   with a buffer, KWINIFILE_OK with only requiredSize, and
//   KWINIFILE_INVALIDARG with neither.
tagKWINIFILERESULT CopyValue(const char* value, char* buffer, std::uint32_t size,
                             std::uint32_t* requiredSize);

}  // namespace kwinifile

#endif
