// SPDX-License-Identifier: MIT
#include "cache/load_ini_text.h"

#include "cache/frame_ini_text.h"

#include <utility>

namespace kwinifile {
namespace {

// Everything after a successful open, so that the caller closes the handle
// once whatever happens here. The bytes are read straight to their place in
// the frame and never copied after.
IniText ReadFramed(platform::FileHandle handle, const platform::FileSystem& files) {
    std::uint64_t fileSize = 0;
    if (!files.size(handle, &fileSize) || fileSize > kLargestIniFileSize) return IniText();
    const std::uint32_t size = static_cast<std::uint32_t>(fileSize);

    platform::HeapBlock<char> frame = AllocateFrame(size);
    if (!frame) return IniText();
    std::uint32_t bytesRead = 0;
    if (!files.read(handle, frame.get() + kFrameLead, size, &bytesRead)) return IniText();
    return FrameIniText(std::move(frame), bytesRead);
}

}  // namespace

IniText LoadIniText(const char* fileName, const platform::FileSystem& files) {
    platform::FileHandle handle;
    if (!files.open(fileName, &handle)) return IniText();
    IniText text = ReadFramed(handle, files);
    files.close(handle);
    return text;
}

}  // namespace kwinifile
