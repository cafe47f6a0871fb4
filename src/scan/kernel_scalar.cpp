// SPDX-License-Identifier: MIT
// A byte at a time, on any processor.
#include "scan/kernel_list.h"

#define KWINIFILE_KERNEL_TARGET
#include "scan/generic_searches.inc"

namespace kwinifile {
namespace {

// Goes to MakeSearchKernel directly, without the VectorKernel wrapper that the vector kernels
// need, because it supplies whole scans and a compare rather than register operations.
struct Scalar {
    __attribute__((always_inline)) static bool Matches(const char* text, std::size_t at,
                                                       const char* pattern, std::size_t size) {
        return MatchesAt(text, at, pattern, size);
    }
    __attribute__((always_inline)) static std::size_t Scan(const char* text, std::size_t from,
                                                           std::size_t to, const BytePair& pair) {
        return ScanPairsScalar(text, from, to, pair);
    }
    // Forced inline like the other two, so that the wrapper itself adds no call for a candidate.
    __attribute__((always_inline)) static std::size_t ScanOrStop(const char* text, std::size_t from,
                                                                 std::size_t to,
                                                                 const BytePair& pair, char stop) {
        return ScanOrStopScalar(text, from, to, pair, stop);
    }
};

}  // namespace

// Needs no feature bits, for short or long texts, so no processor is ruled out.
const SearchKernel kScalarKernel = MakeSearchKernel<Scalar>("scalar", 0, 0);

}  // namespace kwinifile
