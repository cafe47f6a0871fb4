#include "cache/load_ini_text.h"

#include <cstring>
#include <memory>
#include <new>

namespace kwinifile {
namespace {

// Everything after a successful open, so that the caller closes the handle
// once whatever happens here.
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

    try {
        return IniText(bytes.release(), std::default_delete<const char[]>());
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
