/*
 * Tests positions one at a time for two bytes at fixed offsets, and hands searches the preferred
 * scanner among those this processor can run.
 */
#include "query/pair_scan.h"

namespace kwinifile {

std::size_t ScanPairsScalar(const char* text, std::size_t from, std::size_t to,
                            const BytePair& pair) {
    const char* first = text + pair.firstOffset;
    const char* second = text + pair.secondOffset;
    for (std::size_t at = from; at < to; ++at) {
        if (first[at] == pair.first && second[at] == pair.second) return at;
    }
    return to;
}

PairScanFunction BestPairScan() {
    // Chosen on the first call and kept; the list starts with the preferred scanner.
    static const PairScanFunction best = [] {
        std::size_t count = 0;
        return UsablePairScanners(&count)[0].scan;
    }();
    return best;
}

}  // namespace kwinifile
