// SPDX-License-Identifier: MIT
#include "cache/frame_ini_text.h"

#include <cstring>
#include <utility>

namespace kwinifile {

platform::HeapBlock<char> AllocateFrame(std::uint32_t size) {
    return platform::HeapBlock<char>(
        static_cast<char*>(platform::theHeap.allocate(std::size_t{size} + kFrameOverhead)));
}

IniText FrameIniText(platform::HeapBlock<char> frame, std::uint32_t size) {
    frame.get()[0] = '\r';
    frame.get()[1] = '\n';
    std::memcpy(frame.get() + kFrameLead + size, "\r\n", 3);
    // The searches stop at the first NUL themselves, so nothing reads the
    // text again before its first query.
    return IniText{std::move(frame), kFrameLead + size + 2};
}

IniText FrameIniText(std::string_view bytes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    platform::HeapBlock<char> frame = AllocateFrame(size);
    if (!frame) return IniText();
    if (size != 0) std::memcpy(frame.get() + kFrameLead, bytes.data(), size);
    return FrameIniText(std::move(frame), size);
}

}  // namespace kwinifile
