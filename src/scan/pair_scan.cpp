#include "scan/pair_scan.h"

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

std::size_t FindNulScalar(const char* bytes, std::size_t size) {
    std::size_t at = 0;
    while (at < size && bytes[at] != '\0') ++at;
    return at;
}

const PairScanner& BestPairScanner() {
    static const PairScanner& best = []() -> const PairScanner& {
        std::size_t count = 0;
        return UsablePairScanners(&count)[0];
    }();
    return best;
}

}  // namespace kwinifile
