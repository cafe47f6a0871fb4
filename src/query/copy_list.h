/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_COPY_LIST_H
#define KWINIFILE_QUERY_COPY_LIST_H

#include "kwinifile.h"

#include <cstddef>
#include <cstdint>

namespace kwinifile {

// Copies a list of names into a caller's buffer under the buffer-size
// protocol: each name followed by a NUL, then one more NUL, so an empty list
// is one NUL byte. Names come one at a time, as a list's walk finds them, and
// the buffer holds only whole names: once one does not fit with room for the
// closing NUL, it and every name after it are left out, and only counted.
class ListCopy {
public:
    // buffer: nullptr, or size writable bytes; nullptr counts as size 0, so
    // it is never written through.
    ListCopy(char* buffer, std::uint32_t size)
        : buffer_(buffer), size_(buffer == nullptr ? 0 : size) {}

    // The next name of the list: size bytes at name, none of them NUL.
    void Add(const char* name, std::size_t size);

    // Ends the list. Let R be the bytes it needs, closing NUL included.
    // When R <= size: the buffer holds the whole list; requiredSize is
    // untouched; returns KWINIFILE_OK.
    // Otherwise: the buffer, when given with size > 0, holds the first
    //   names that fit and the closing NUL; requiredSize, when given,
    //   receives R; returns KWINIFILE_BUFFERTOOSMALL with a buffer,
    //   KWINIFILE_OK with only requiredSize, and KWINIFILE_INVALIDARG with
    //   neither.
    // R fits 32 bits for any list of a cached text, whose names and their
    // line starts take more bytes than the names and their NULs.
    tagKWINIFILERESULT Finish(std::uint32_t* requiredSize);

private:
    char* buffer_;
    std::size_t size_;
    std::size_t written_ = 0;   // bytes of the whole names in the buffer
    std::size_t required_ = 0;  // bytes of every name so far, NULs included
    bool full_ = false;         // a name did not fit: no more are written
};

}  // namespace kwinifile

#endif
