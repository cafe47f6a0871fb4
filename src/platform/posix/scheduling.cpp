// SPDX-License-Identifier: MIT
// The registry lock, pausing, and the clock that bounds how long, on POSIX.
#include "platform/platform.h"

#include <pthread.h>
#include <time.h>

namespace kwinifile {
namespace platform {
namespace {

// Statically initialised, so usable from the moment the library is mapped,
// and no load step has to create it.
pthread_mutex_t registryMutex = PTHREAD_MUTEX_INITIALIZER;

void EnterLock() { pthread_mutex_lock(&registryMutex); }

void LeaveLock() { pthread_mutex_unlock(&registryMutex); }

// An interrupted sleep is simply a shorter pause.
void Pause() {
    const timespec millisecond = {0, 1000000};
    nanosleep(&millisecond, nullptr);
}

// CLOCK_MONOTONIC exists wherever POSIX threads do, so the call cannot fail;
// it counts nanoseconds.
std::uint64_t Milliseconds() {
    timespec now = {0, 0};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace

Scheduling theScheduling = {EnterLock, LeaveLock, Pause, Milliseconds};

}  // namespace platform
}  // namespace kwinifile
