// SPDX-License-Identifier: MIT
// File names on POSIX: equal without regard to ASCII letter case. The C
// library's case functions follow the client's locale, which may change under
// us, so the folding is done here and touches A-Z only.
#include "platform/platform.h"

#include <cstring>

namespace kwinifile {
namespace platform {
namespace {
unsigned char FoldAsciiCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

// Every query looks its file up by name, mostly spelled exactly as it was
// opened, which the C library's comparison settles fastest.
bool FileNamesMatch(const char* left, const char* right) {
    if (std::strcmp(left, right) == 0) return true;
    for (;; ++left, ++right) {
        const unsigned char l = FoldAsciiCase(static_cast<unsigned char>(*left));
        if (l != FoldAsciiCase(static_cast<unsigned char>(*right))) return false;
        if (l == '\0') return true;
    }
}

}  // namespace platform
}  // namespace kwinifile
