#include "process.h"

namespace kwini {

const kwinifile::platform::LeadByteSet& ProcessLeadBytes() {
    return kwinifile::platform::AnsiLeadBytes();
}

void UseBinaryOutput() {}

}  // namespace kwini
