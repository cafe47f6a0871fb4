// SPDX-License-Identifier: MIT
#include "counting_file_system.h"

#include <atomic>

namespace kwinifile_test {
namespace {

using kwinifile::platform::FileHandle;
using kwinifile::platform::NativeFileSystem;

// Wraps the native file calls in a table whose open, size and read look at one shared fault before
// they pass a call on. Open and Close keep the handle count. The fault stays set until
// InjectFileFault replaces it.
std::atomic<FileFault> fault{FileFault::None};
std::atomic<int> openHandles{0};

bool Open(const char* name, FileHandle* handle) {
    // The fault is tested first, so an injected failure leaves no native handle behind, and only a
    // successful open is counted.
    if (fault == FileFault::Open || !NativeFileSystem().open(name, handle)) return false;
    ++openHandles;
    return true;
}

bool Size(FileHandle handle, std::uint64_t* size) {
    return fault != FileFault::Size && NativeFileSystem().size(handle, size);
}

bool Read(FileHandle handle, char* destination, std::uint32_t count, std::uint32_t* bytesRead) {
    if (fault == FileFault::Read) return false;
    // Rounds down: a request for 27 bytes asks the native read for 13.
    if (fault == FileFault::ShortRead) count /= 2;
    return NativeFileSystem().read(handle, destination, count, bytesRead);
}

void Close(FileHandle handle) {
    --openHandles;
    NativeFileSystem().close(handle);
}

const kwinifile::platform::FileSystem kCounting = {Open, Size, Read, Close};

}  // namespace

const kwinifile::platform::FileSystem& CountingFileSystem() { return kCounting; }

void InjectFileFault(FileFault injected) { fault = injected; }

int OpenHandles() { return openHandles; }

}  // namespace kwinifile_test
