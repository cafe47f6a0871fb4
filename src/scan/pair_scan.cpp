// SPDX-License-Identifier: MIT
#include "scan/pair_scan.h"

namespace kwinifile {

// Takes the list's first kernel; the static's initializer runs once, even under concurrent first
// calls.
const SearchKernel& BestSearchKernel() {
    static const SearchKernel& best = []() -> const SearchKernel& {
        std::size_t count = 0;
        return UsableSearchKernels(&count)[0];
    }();
    return best;
}

}  // namespace kwinifile
