// What kwini needs of the operating system, one implementation per platform
// (platform/posix, platform/win32), chosen by the build.
#ifndef KWINI_PLATFORM_PLATFORM_H
#define KWINI_PLATFORM_PLATFORM_H

#include "analysis/ini_text.h"

namespace kwini {

// The lead bytes of the process's ANSI code page, the code page the library
// reads the file under in this same process.
LeadBytes ProcessLeadBytes();

// Makes standard output and standard error pass bytes unchanged (no LF to
// CR LF), so that values print exactly.
void UseBinaryOutput();

}  // namespace kwini

#endif
