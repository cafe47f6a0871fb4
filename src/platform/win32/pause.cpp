// SPDX-License-Identifier: MIT
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {

void PauseBriefly() { Sleep(1); }

}  // namespace platform
}  // namespace kwinifile
