// A byte at a time, on any processor.
#include "scan/search_kernels.h"

#define KWINIFILE_KERNEL_TARGET
#include "scan/kernel_searches.inc"

namespace kwinifile {
namespace {

// Supplies the two scans, one for a single byte pair and one for either of two, from which
// MakeSearchKernel builds the scalar kernel. Both pass their arguments unchanged to the byte-wise
// functions and are forced inline, so the wrapping costs no extra call.
struct Scalar {
    __attribute__((always_inline)) static std::size_t Scan(const char* text, std::size_t from,
                                                           std::size_t to, const BytePair& pair) {
        return ScanPairsScalar(text, from, to, pair);
    }
    __attribute__((always_inline)) static std::size_t ScanEither(const char* text,
                                                                 std::size_t from, std::size_t to,
                                                                 const BytePair& a,
                                                                 const BytePair& b) {
        return ScanEitherScalar(text, from, to, a, b);
    }
};

}  // namespace

const SearchKernel kScalarKernel = MakeSearchKernel<Scalar>("scalar");

}  // namespace kwinifile
