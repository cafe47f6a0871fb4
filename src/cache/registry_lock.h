/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_CACHE_REGISTRY_LOCK_H
#define KWINIFILE_CACHE_REGISTRY_LOCK_H

#include "platform/platform.h"

namespace kwinifile {

// Holds the registry lock for the guard's scope.
class RegistryLockGuard {
public:
    RegistryLockGuard() { platform::EnterRegistryLock(); }
    ~RegistryLockGuard() { platform::LeaveRegistryLock(); }
    RegistryLockGuard(const RegistryLockGuard&) = delete;
    RegistryLockGuard& operator=(const RegistryLockGuard&) = delete;
};

}  // namespace kwinifile

#endif
