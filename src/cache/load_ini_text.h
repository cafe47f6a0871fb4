/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_CACHE_LOAD_INI_TEXT_H
#define KWINIFILE_CACHE_LOAD_INI_TEXT_H

#include "cache/ini_text.h"
#include "platform/platform.h"

#include <cstdint>

namespace kwinifile {

// The largest file that can be held: the framed text must have a size that
// fits in 32 bits.
constexpr std::uint64_t kLargestIniFileSize = 0xFFFFFFFFu - 5;

// Reads the file fileName in one read through files and frames it (see
// IniText). The handle is closed on every path once the file has opened.
//
// A file that delivers fewer bytes than its size said (it shrank meanwhile)
// is framed around the bytes that did arrive, so no byte of the text is ever
// unread memory.
//
// Returns the text, or an empty pointer when the file does not open, its
// size cannot be had or exceeds kLargestIniFileSize, memory runs out, or the
// read fails.
IniText LoadIniText(const char* fileName, const platform::FileSystem& files);

}  // namespace kwinifile

#endif
