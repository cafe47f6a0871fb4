/* SPDX-License-Identifier: MIT */
// What a search asks of a candidate that its filter let through. Always
// inlined, so that a vector kernel's search stays free of calls.
#ifndef KWINIFILE_SCAN_CANDIDATE_CHECKS_H
#define KWINIFILE_SCAN_CANDIDATE_CHECKS_H

#include "platform/lead_byte_set.h"

#include <cstddef>

namespace kwinifile {

// Whether the size bytes of pattern stand at text + at. Most candidates
// differ within a few bytes, which a loop finds sooner than a call would. A
// NUL in the text never matches, so the comparison never reads past the NUL
// that ends every text.
__attribute__((always_inline)) inline bool MatchesAt(const char* text, std::size_t at,
                                                     const char* pattern, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (text[at + i] != pattern[i]) return false;
    }
    return true;
}

// Whether candidate begins a character, given that known (at most candidate)
// does. A byte that cannot be a lead byte always ends a character, so the
// position after it begins one; from there every lead byte takes the byte
// after it, and candidate begins a character exactly when an even number of
// lead bytes stands between. When the run of lead bytes reaches back to known,
// known is that beginning. The count never goes below known, and the caller
// moves known past each candidate it rejects, so no byte is counted twice.
__attribute__((always_inline)) inline bool BeginsCharacter(const char* text, std::size_t known,
                                                           std::size_t candidate,
                                                           const platform::LeadByteSet& leadBytes) {
    std::size_t at = candidate;
    while (at > known && leadBytes.isLead[static_cast<unsigned char>(text[at - 1])]) --at;
    return (candidate - at) % 2 == 0;
}

}  // namespace kwinifile

#endif
