// SPDX-License-Identifier: MIT
// The registry lock, pausing, and the clock that bounds how long, on
// Windows. The lock is one critical section, which lives from the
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

void EnterLock() {
    CreateRegistryLock();
    EnterCriticalSection(&registryLock);
}

void LeaveLock() { LeaveCriticalSection(&registryLock); }

// Sleep(1) lasts a whole timer tick, up to about 16 ms, which is why waits
// count time and not pauses.
void Pause() { Sleep(1); }

// The performance counter, not the tick count: GetTickCount64 moves in steps
// of the timer tick, some 15.6 ms, so a wait of 50 of its milliseconds could
// last nearly 66. Both calls cannot fail on any Windows since XP.
std::uint64_t Milliseconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    const auto ticks = static_cast<std::uint64_t>(now.QuadPart);
    const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
    // In two parts, so that the product does not overflow in a long uptime.
    return ticks / perSecond * 1000u + ticks % perSecond * 1000u / perSecond;
}

}  // namespace

void CreateRegistryLock() { InitOnceExecuteOnce(&createOnce, CreateOnce, nullptr, nullptr); }

void DeleteRegistryLock() { DeleteCriticalSection(&registryLock); }

Scheduling theScheduling = {EnterLock, LeaveLock, Pause, Milliseconds};

}  // namespace platform
}  // namespace kwinifile
