// SPDX-License-Identifier: MIT
// The registry lock on POSIX: a statically initialised mutex, usable from the
// moment the library is mapped, so no load step has to create it.
#include "platform/platform.h"

#include <pthread.h>

namespace kwinifile {
namespace platform {
namespace {
pthread_mutex_t registryMutex = PTHREAD_MUTEX_INITIALIZER;
}

void EnterRegistryLock() { pthread_mutex_lock(&registryMutex); }

void LeaveRegistryLock() { pthread_mutex_unlock(&registryMutex); }

}  // namespace platform
}  // namespace kwinifile
