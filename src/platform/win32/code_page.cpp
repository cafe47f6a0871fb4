// SPDX-License-Identifier: MIT
// The ANSI code page's lead bytes, taken once at load (by the static library,
// at the first call that needs them): a search must treat a lead byte and its
// follower as one character, as the rest of a double-byte Windows process
// does.
#include "platform/platform.h"
#include "platform/win32/library_load.h"

#include <windows.h>

namespace kwinifile {
namespace platform {
namespace {
LeadByteSet ansiLeadBytes;
}

void CaptureAnsiLeadBytes() {
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info)) return;  // stays single-byte
    // LeadByte holds inclusive ranges as byte pairs, ended by a zero pair.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
        for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) {
            ansiLeadBytes.isLead[b] = true;
            ansiLeadBytes.any = true;
        }
    }
}

const LeadByteSet& AnsiLeadBytes() {
    AttachProcess();
    return ansiLeadBytes;
}

}  // namespace platform
}  // namespace kwinifile
