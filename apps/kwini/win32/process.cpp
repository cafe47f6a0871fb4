#include "process.h"

#include "platform/win32/library_load.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

namespace kwini {

const kwinifile::platform::LeadByteSet& ProcessLeadBytes() {
    // kwini links the library's core without the DLL's load notification, so
    // it runs the core's own capture of the code page once, as that would.
    static const bool captured = (kwinifile::platform::CaptureAnsiLeadBytes(), true);
    static_cast<void>(captured);
    return kwinifile::platform::AnsiLeadBytes();
}

void UseBinaryOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace kwini
