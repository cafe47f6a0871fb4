// SPDX-License-Identifier: MIT
#include "system.h"

#include <windows.h>

namespace kwini {

// Converts ANSI code page text to UTF-8 by way of UTF-16, asking for each size before converting.
// Every false return comes before utf8 is touched.
bool AnsiToUtf8(const std::string& bytes, std::string* utf8) {
    // MultiByteToWideChar fails for a length of zero, so empty text is answered here as a success.
    if (bytes.empty()) {
        utf8->clear();
        return true;
    }
    const int size = static_cast<int>(bytes.size());
    const int wideSize = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (wideSize == 0) return false;
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, &wide[0], wideSize);
    const int utf8Size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    if (utf8Size == 0) return false;
    utf8->assign(static_cast<std::size_t>(utf8Size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, &(*utf8)[0], utf8Size, nullptr, nullptr);
    return true;
}

}  // namespace kwini
