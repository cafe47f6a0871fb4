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
}

void CreateRegistryLock() { InitializeCriticalSection(&registryLock); }

void DeleteRegistryLock() { DeleteCriticalSection(&registryLock); }

void EnterRegistryLock() {
    AttachProcess();
    EnterCriticalSection(&registryLock);
}

void LeaveRegistryLock() { LeaveCriticalSection(&registryLock); }

}  // namespace platform
}  // namespace kwinifile
