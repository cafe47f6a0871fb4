/* SPDX-License-Identifier: MIT */
// The lead bytes of code page 932, for tests of the double-byte search that
// run under any code page.
#ifndef KWINIFILE_TEST_SUPPORT_SHIFT_JIS_LEAD_BYTES_H
#define KWINIFILE_TEST_SUPPORT_SHIFT_JIS_LEAD_BYTES_H

#include "platform/lead_byte_set.h"

namespace kwinifile_test {

inline kwinifile::platform::LeadByteSet ShiftJisLeadBytes() {
    kwinifile::platform::LeadByteSet set{};
    set.any = true;
    for (int b = 0x81; b <= 0x9F; ++b) set.isLead[b] = true;
    for (int b = 0xE0; b <= 0xFC; ++b) set.isLead[b] = true;
    return set;
}

}  // namespace kwinifile_test

#endif
