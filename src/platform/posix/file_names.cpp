// SPDX-License-Identifier: MIT
// File names on POSIX: equal without regard to ASCII letter case. The C
// library's case functions follow the client's locale, which may change under
// us, so the folding is done here and touches A-Z only.
#include "platform/platform.h"

namespace kwinifile {
namespace platform {
namespace {
unsigned char FoldAsciiCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

bool FileNamesMatch(const char* left, const char* right) {
    for (;; ++left, ++right) {
        const unsigned char l = FoldAsciiCase(static_cast<unsigned char>(*left));
        if (l != FoldAsciiCase(static_cast<unsigned char>(*right))) return false;
        if (l == '\0') return true;
    }
}

}  // namespace platform
}  // namespace kwinifile
