// What kwini needs of its process, one implementation per platform (posix,
// win32), chosen by the build.
#ifndef KWINI_PROCESS_H
#define KWINI_PROCESS_H

#include "platform/platform.h"

namespace kwini {

// The library's own lead bytes of the process's ANSI code page, the code
// page the library reads files under in this same process.
const kwinifile::platform::LeadByteSet& ProcessLeadBytes();

// Makes standard output and standard error pass bytes unchanged (no LF to
// CR LF), so that values print exactly.
void UseBinaryOutput();

}  // namespace kwini

#endif
