// SPDX-License-Identifier: MIT
#include "query/copy_list.h"

#include <cstring>

namespace kwinifile {

void ListCopy::Add(const char* name, std::size_t size) {
    required_ += size + 1;
    // The name, its NUL and the closing NUL after it.
    if (full_ || size_ - written_ < size + 2) {
        full_ = true;
        return;
    }
    std::memcpy(buffer_ + written_, name, size);
    buffer_[written_ + size] = '\0';
    written_ += size + 1;
}

tagKWINIFILERESULT ListCopy::Finish(std::uint32_t* requiredSize) {
    const std::size_t required = required_ + 1;
    // Room for it is kept by Add whenever the buffer has a byte at all.
    if (size_ > 0) buffer_[written_] = '\0';
    if (required <= size_) return KWINIFILE_OK;
    if (requiredSize != nullptr) *requiredSize = static_cast<std::uint32_t>(required);
    if (buffer_ != nullptr) return KWINIFILE_BUFFERTOOSMALL;
    return requiredSize != nullptr ? KWINIFILE_OK : KWINIFILE_INVALIDARG;
}

}  // namespace kwinifile
