/* SPDX-License-Identifier: MIT */
// The cached text of one file.
#ifndef KWINIFILE_CACHE_INI_TEXT_H
#define KWINIFILE_CACHE_INI_TEXT_H

#include <cstddef>
#include <memory>

namespace kwinifile {

// The file's bytes framed as CR LF, the bytes unchanged, CR LF, NUL, so that
// the first line starts after a CR LF like every other and the last line ends
// with one. Immutable once made; an empty pointer means "no text". Shared
// ownership lets a text handed out by FindEntry outlive its entry. Queries
// never copy it: every query raising one shared count would make all threads
// fight over that count's cache line, so they hold a read mark instead
// (reader_marks.h).
struct IniText {
    std::shared_ptr<const char> bytes;
    // The offset of the frame's own NUL. Every search sees the bytes before
    // the first NUL, which it finds itself, and nothing after.
    std::size_t searchLength = 0;

    const char* get() const { return bytes.get(); }
    explicit operator bool() const { return bytes != nullptr; }
};

}  // namespace kwinifile

#endif
