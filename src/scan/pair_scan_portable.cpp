// Processors without a vector form of their own scan a byte at a time.
#include "scan/pair_scan.h"

namespace kwinifile {

const PairScanner* UsablePairScanners(std::size_t* count) {
    static const PairScanner kScalar[] = {{"scalar", ScanPairsScalar, FindNulScalar}};
    *count = 1;
    return kScalar;
}

}  // namespace kwinifile
