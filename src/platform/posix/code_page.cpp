// SPDX-License-Identifier: MIT
// POSIX has no ANSI code page; INI files there are read byte by byte, as under
// any single-byte Windows code page.
#include "platform/platform.h"

namespace kwinifile {
namespace platform {

const LeadByteSet& AnsiLeadBytes() {
    static const LeadByteSet kSingleByte = {};
    return kSingleByte;
}

}  // namespace platform
}  // namespace kwinifile
