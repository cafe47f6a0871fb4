// SPDX-License-Identifier: MIT
// The registry lock on Windows: one critical section, which lives from the
// process-attach notification to the process-detach notification; in the
// static library, from the first call of the process to its end.
#include "platform/platform.h"
#include "platform/win32/library_load.h"

#include <windows.h>

namespace kwinifile {
namespace platform {
namespace {
CRITICAL_SECTION registryLock;
// Statically initialised, so it is usable before any constructor has run and
// from whichever thread calls first.
INIT_ONCE createOnce = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK CreateOnce(PINIT_ONCE, PVOID, PVOID*) {
    InitializeCriticalSection(&registryLock);
    return TRUE;
}
}  // namespace

void CreateRegistryLock() { InitOnceExecuteOnce(&createOnce, CreateOnce, nullptr, nullptr); }

void DeleteRegistryLock() { DeleteCriticalSection(&registryLock); }

void EnterRegistryLock() {
    CreateRegistryLock();
    EnterCriticalSection(&registryLock);
}

void LeaveRegistryLock() { LeaveCriticalSection(&registryLock); }

}  // namespace platform
}  // namespace kwinifile
