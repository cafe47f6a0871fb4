// SPDX-License-Identifier: MIT
#include "platform/win32/library_load.h"

#include <windows.h>

namespace kwinifile {
namespace platform {
namespace {
// Statically initialised, so it is usable before any constructor has run and
// from whichever thread calls first.
INIT_ONCE attachOnce = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK AttachOnce(PINIT_ONCE, PVOID, PVOID*) {
    CreateRegistryLock();
    CaptureAnsiLeadBytes();
    return TRUE;
}
}  // namespace

void AttachProcess() { InitOnceExecuteOnce(&attachOnce, AttachOnce, nullptr, nullptr); }

void DetachProcess() { DeleteRegistryLock(); }

}  // namespace platform
}  // namespace kwinifile
