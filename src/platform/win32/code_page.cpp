// SPDX-License-Identifier: MIT
// The ANSI code page's lead bytes, taken once at load (by the static library,
// and by programs that link the rules alone, at the first call that needs
// them): a search must treat a lead byte and its follower as one character,
// as the rest of a double-byte Windows process does. Kept apart from the
// registry lock, so that the rules need nothing of the library's lifetime.
#include "platform/platform.h"
#include "platform/win32/library_load.h"

#include <windows.h>

namespace kwinifile {
namespace platform {
namespace {
LeadByteSet ansiLeadBytes;
// Statically initialised, so it is usable before any constructor has run and
// from whichever thread calls first.
INIT_ONCE captureOnce = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK CaptureOnce(PINIT_ONCE, PVOID, PVOID*) {
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info)) return TRUE;  // stays single-byte
    // LeadByte holds inclusive ranges as byte pairs, ended by a zero pair.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
        for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) {
            ansiLeadBytes.isLead[b] = true;
            ansiLeadBytes.any = true;
        }
    }
    return TRUE;
}
}  // namespace

void CaptureAnsiLeadBytes() { InitOnceExecuteOnce(&captureOnce, CaptureOnce, nullptr, nullptr); }

const LeadByteSet& AnsiLeadBytes() {
    CaptureAnsiLeadBytes();
    return ansiLeadBytes;
}

}  // namespace platform
}  // namespace kwinifile
