// SPDX-License-Identifier: MIT
// POSIX has no ANSI code page; the library reads bytes one by one there, as
// under code page 1252, and compare reads the profile functions so too.
#include "system.h"

namespace kwini {

const ProfileCodePage* SystemProfileCodePage() { return nullptr; }

}  // namespace kwini
