// SPDX-License-Identifier: MIT
#include "platform/win32/library_load.h"

namespace kwinifile {
namespace platform {

void AttachProcess() {
    CreateRegistryLock();
    CaptureAnsiLeadBytes();
}

void DetachProcess() { DeleteRegistryLock(); }

}  // namespace platform
}  // namespace kwinifile
