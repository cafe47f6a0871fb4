// The inner loop of every search: the first position where two given bytes
// stand at two given distances from it, tested at many positions at once.
// The search compares the whole pattern only where this filter lets it.
#ifndef KWINIFILE_SCAN_PAIR_SCAN_H
#define KWINIFILE_SCAN_PAIR_SCAN_H

#include <cstddef>

namespace kwinifile {

// Position p passes when text[p + firstOffset] is first and
// text[p + secondOffset] is second. The offsets may be equal.
struct BytePair {
    char first;
    char second;
    std::size_t firstOffset;
    std::size_t secondOffset;
};

// Returns the least p in [from, to) that passes pair, or to when none does.
// Reads text only at p + firstOffset and p + secondOffset for p in
// [from, to), which the caller guarantees to be readable. The vector forms
// contain no calls, so nothing wide is ever spilled to the stack (64-bit
// MinGW cannot align a stack slot for a 32-byte register).
using PairScanFunction = std::size_t (*)(const char* text, std::size_t from, std::size_t to,
                                         const BytePair& pair);

// Returns the offset of the first NUL in bytes[0, size), or size when there
// is none. Reads nothing outside bytes[0, size).
using NulScanFunction = std::size_t (*)(const char* bytes, std::size_t size);

struct PairScanner {
    const char* name;
    PairScanFunction scan;
    NulScanFunction findNul;
};

// A byte at a time, on any processor; also the tails of the vector forms.
std::size_t ScanPairsScalar(const char* text, std::size_t from, std::size_t to,
                            const BytePair& pair);
std::size_t FindNulScalar(const char* bytes, std::size_t size);

// The scanners this processor can run, fastest first; *count receives how
// many. They all give the same answers, and the tests run each of them.
const PairScanner* UsablePairScanners(std::size_t* count);

// The fastest usable scanner, chosen at the first call.
const PairScanner& BestPairScanner();

}  // namespace kwinifile

#endif
