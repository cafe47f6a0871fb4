/* SPDX-License-Identifier: MIT */
// The scans a byte at a time: the whole of the scalar kernel, and the short
// ranges of the vector kernels. Plain code, so that any kernel may inline it.
#ifndef KWINIFILE_SCAN_BYTE_SCANS_H
#define KWINIFILE_SCAN_BYTE_SCANS_H

#include "scan/search_kernel.h"

#include <cstddef>

namespace kwinifile {

// SearchKernel::scan, a position at a time.
__attribute__((always_inline)) inline std::size_t ScanPairsScalar(const char* text,
                                                                  std::size_t from, std::size_t to,
                                                                  const BytePair& pair) {
    const char* first = text + pair.firstOffset;
    const char* second = text + pair.secondOffset;
    for (std::size_t at = from; at < to; ++at) {
        if (first[at] == '\0' || (first[at] == pair.first && second[at] == pair.second)) return at;
    }
    return to;
}

// SearchKernel::scanOrStop, a position at a time.
__attribute__((always_inline)) inline std::size_t ScanOrStopScalar(const char* text,
                                                                   std::size_t from, std::size_t to,
                                                                   const BytePair& pair,
                                                                   char stop) {
    const char* first = text + pair.firstOffset;
    const char* second = text + pair.secondOffset;
    for (std::size_t at = from; at < to; ++at) {
        if (first[at] == '\0' || first[at] == stop ||
            (first[at] == pair.first && second[at] == pair.second))
            return at;
    }
    return to;
}

}  // namespace kwinifile

#endif
