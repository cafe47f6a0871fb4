// SPDX-License-Identifier: MIT
#include "cache/frame_ini_text.h"

#include <cstring>
#include <new>

namespace kwinifile {

std::unique_ptr<char[]> AllocateFrame(std::uint32_t size) {
    return std::unique_ptr<char[]>(new (std::nothrow) char[size + kFrameOverhead]);
}

IniText FrameIniText(std::unique_ptr<char[]> frame, std::uint32_t size) {
    frame[0] = '\r';
    frame[1] = '\n';
    std::memcpy(frame.get() + kFrameLead + size, "\r\n", 3);
    // The searches stop at the first NUL themselves, so nothing reads the
    // text again before its first query.
    const std::size_t searchLength = kFrameLead + size + 2;
    try {
        return IniText{
            std::shared_ptr<const char>(frame.release(), std::default_delete<const char[]>()),
            searchLength};
    } catch (const std::bad_alloc&) {
        // The pointer constructor has already deleted the bytes.
        return IniText();
    }
}

IniText FrameIniText(std::string_view bytes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::unique_ptr<char[]> frame = AllocateFrame(size);
    if (!frame) return IniText();
    if (size != 0) std::memcpy(frame.get() + kFrameLead, bytes.data(), size);
    return FrameIniText(std::move(frame), size);
}

}  // namespace kwinifile
