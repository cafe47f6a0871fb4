// SPDX-License-Identifier: MIT
#include "heap_figure.h"

#include "os_services.h"

#include <cstdint>
#include <vector>

namespace kwinifile_test {

bool HeapFigureSeesBlocks() {
    const std::uint64_t before = HeapBytesInUse();
    std::vector<char> block(std::size_t{1} << 20, 'b');
    const bool seen = HeapBytesInUse() >= before + block.size();
    // Reading the block after the second measurement keeps it in use while its bytes are being
    // counted.
    return seen && block.back() == 'b';
}

}  // namespace kwinifile_test
