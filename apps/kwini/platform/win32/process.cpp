// The library takes the ANSI code page's lead bytes at load; kwini asks the
// same of the same process, so both step over the same characters.
#include "platform/platform.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

namespace kwini {

LeadBytes ProcessLeadBytes() {
    LeadBytes lead;
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info)) return lead;
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
        for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) {
            lead.isLead[b] = true;
            lead.any = true;
        }
    }
    return lead;
}

void UseBinaryOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace kwini
