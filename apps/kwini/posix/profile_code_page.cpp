// SPDX-License-Identifier: MIT
// POSIX has no ANSI code page; the library reads bytes one by one there, as
// under code page 1252, so the profile functions are read under 1252 too.
#include "compare/profile_code_page.h"

namespace kwini {

const ProfileCodePage& AnsiProfileCodePage() { return WesternProfileCodePage(); }

}  // namespace kwini
