#include "cache/load_ini_text.h"

#include "query/substring_search.h"

#include <cstring>
#include <memory>
#include <new>

namespace kwinifile {
namespace {

// Everything after a successful open, so that the caller closes the handle
// once whatever happens here. The bytes are read straight to their place in
// the frame and never copied after.
IniText ReadFramed(platform::FileHandle handle, const platform::FileSystem& files) {
    std::uint64_t fileSize = 0;
    if (!files.size(handle, &fileSize) || fileSize > kLargestIniFileSize) return IniText();
    const std::uint32_t size = static_cast<std::uint32_t>(fileSize);

    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size + 5]);
    if (!bytes) return IniText();
    bytes[0] = '\r';
    bytes[1] = '\n';
    std::uint32_t bytesRead = 0;
    if (!files.read(handle, bytes.get() + 2, size, &bytesRead)) return IniText();
    std::memcpy(bytes.get() + 2 + bytesRead, "\r\n", 3);
    // The frame's own NUL ends the scan when the file holds none.
    const std::size_t searchLength = FindFirstNul(bytes.get(), bytesRead + 5u);

    try {
        return IniText{
            std::shared_ptr<const char>(bytes.release(), std::default_delete<const char[]>()),
            searchLength};
    } catch (const std::bad_alloc&) {
        // The pointer constructor has already deleted the bytes.
        return IniText();
    }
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
