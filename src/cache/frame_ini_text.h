/* SPDX-License-Identifier: MIT */
// Framing: how a file's bytes become the cached text that queries search.
#ifndef KWINIFILE_CACHE_FRAME_INI_TEXT_H
#define KWINIFILE_CACHE_FRAME_INI_TEXT_H

#include "cache/ini_text.h"

#include <cstdint>
#include <string_view>

namespace kwinifile {

// Where a file's bytes stand in their frame, and how many bytes the frame
// adds: CR LF before them, CR LF NUL after.
constexpr std::size_t kFrameLead = 2;
constexpr std::size_t kFrameOverhead = 5;

// A block for the frame of a file of size bytes (size + kFrameOverhead
// bytes), so that a reader can put the file's bytes straight at offset
// kFrameLead. size is at most 0xFFFFFFFF - kFrameOverhead. Returns an empty
// block when memory runs out.
platform::HeapBlock<char> AllocateFrame(std::uint32_t size);

// Makes the text of the size bytes at offset kFrameLead of frame, a block
// from AllocateFrame(n) with size <= n: writes the frame's bytes around
// them. Takes the block over; allocates nothing, so it cannot fail.
IniText FrameIniText(platform::HeapBlock<char> frame, std::uint32_t size);

// The text of a copy of bytes, framed as the loader frames a file's bytes.
// bytes.size() is at most 0xFFFFFFFF - kFrameOverhead. Returns an empty text
// when memory runs out.
IniText FrameIniText(std::string_view bytes);

}  // namespace kwinifile

#endif
