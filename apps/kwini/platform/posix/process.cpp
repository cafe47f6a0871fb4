// POSIX builds of the library read every file single-byte.
#include "platform/platform.h"

namespace kwini {

LeadBytes ProcessLeadBytes() { return LeadBytes{}; }

void UseBinaryOutput() {}

}  // namespace kwini
