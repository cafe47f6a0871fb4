/* SPDX-License-Identifier: MIT */
// The cached text of one file.
#ifndef KWINIFILE_CACHE_INI_TEXT_H
#define KWINIFILE_CACHE_INI_TEXT_H

#include "platform/platform.h"

#include <cstddef>

namespace kwinifile {

// The file's bytes framed as CR LF, the bytes unchanged, CR LF, NUL, so that
// the first line starts after a CR LF like every other and the last line ends
// with one. Immutable once made; an empty block means "no text". Made only by
// FrameIniText and owned by one registry entry alone: a query that reads it
// while its file is closed keeps it alive not by a share of it but by its
// read mark, which keeps the entry from being freed (reclamation.h). A
// shared count would make every query write the count's cache line, which
// all threads would fight over.
struct IniText {
    platform::HeapBlock<char> bytes;
    // The offset of the frame's own NUL. Every search sees the bytes before
    // the first NUL, which it finds itself, and nothing after.
    std::size_t searchLength = 0;

    const char* get() const { return bytes.get(); }
    explicit operator bool() const { return bytes != nullptr; }
};

}  // namespace kwinifile

#endif
