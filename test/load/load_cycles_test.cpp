// SPDX-License-Identifier: MIT
// A host that loads the library, uses it and frees it again, over and over,
// as plug-in hosts and scripting languages do. Every cycle must answer as
// the first did and leave nothing behind: a thread-local storage slot lost
// per cycle ends the host after about a thousand of them.
#include "figures.h"
#include "heap_figure.h"
#include "library_exports.h"
#include "os_services.h"
#include "repetitions.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kwinifile_test {
namespace {

const int kCycles = Repetitions(5000, 300);
// Heap and loader bookkeeping settle over the first cycles; memory is
// compared from here on.
constexpr int kSettlingCycles = 100;
// Each cycle leaves a 4 KB text open at unload; losing even a 16-byte block
// per cycle would grow memory by 78 KB over the cycles compared, losing the
// text 19 MB. Private bytes move in 4 KB pages, and the allocator keeps a
// few spare ones.
constexpr std::int64_t kMemoryToleranceBytes = 64 * 1024;

// One cycle's use: open, query every way, close, and leave a file open for
// the unload to release. Returns what went wrong, or an empty string.
std::string UseOnce(const LibraryExports& kw, const std::string& used,
                    const std::string& leftOpen) {
    if (kw.open(used.c_str()) != KWINIFILE_OK) return "open failed";
    char buffer[8];
    std::uint32_t required = 0;
    if (kw.getString(used.c_str(), "S", "text", buffer, sizeof buffer, nullptr) != KWINIFILE_OK ||
        std::string(buffer) != "hello")
        return "string query";
    std::int32_t number = 0;
    if (kw.getInt(used.c_str(), "S", "number", &number) != KWINIFILE_OK || number != -12)
        return "integer query";
    if (kw.getIntWithDefault(used.c_str(), "S", "none", 9) != 9) return "default";
    if (kw.close(used.c_str()) != KWINIFILE_OK) return "close failed";
    if (kw.close(used.c_str()) != KWINIFILE_FAILED) return "closed twice";
    if (kw.open(leftOpen.c_str()) != KWINIFILE_OK) return "second open failed";
    if (kw.getString(leftOpen.c_str(), "T", "k", nullptr, 0, &required) != KWINIFILE_OK ||
        required != 4001)
        return "size query";
    return "";
}

TEST(LoadCycles, EveryCycleAnswersAndLeavesNothingBehind) {
    ScratchDirectory dir;
    const std::string used = dir.Write("used.ini", "[S]\r\ntext=hello\r\nnumber=-12\r\n");
    const std::string leftOpen = dir.Write("left.ini", "[T]\r\nk=" + std::string(4000, 'v'));

    long firstSlot = 0;
    std::uint64_t settledMemory = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        {
            const auto library = LoadKwIniFileLibrary();
            ASSERT_NE(library, nullptr) << "cycle " << cycle;
            const LibraryExports kw(*library);
            ASSERT_TRUE(kw.complete()) << "cycle " << cycle;
            const std::string fault = UseOnce(kw, used, leftOpen);
            ASSERT_EQ(fault, "") << "cycle " << cycle;
        }
        if (cycle == 0) firstSlot = LowestFreeTlsSlot();
        if (cycle == kSettlingCycles) settledMemory = HeapBytesInUse();
    }
    const long lastSlot = LowestFreeTlsSlot();
    const std::int64_t growth =
        static_cast<std::int64_t>(HeapBytesInUse()) - static_cast<std::int64_t>(settledMemory);
    EXPECT_EQ(lastSlot, firstSlot) << "TLS slots lost over " << kCycles << " cycles";
    // Where the heap's figure is blind, the leak checker of the same build
    // speaks for the blocks instead.
    const bool heapSeen = HeapFigureSeesBlocks();
    if (heapSeen) EXPECT_LT(growth, kMemoryToleranceBytes) << "memory grew with the cycles";
    const std::string slots = firstSlot < 0 ? "no TLS slots here"
                                            : "lowest free TLS slot " + std::to_string(firstSlot) +
                                                  " after the first cycle and " +
                                                  std::to_string(lastSlot) + " after the last";
    ReportFigures("load cycles: " + std::to_string(kCycles) + " load/use/free cycles, " + slots +
                  (heapSeen ? ", heap " + std::to_string(growth) +
                                  " bytes more after the last cycle than after cycle " +
                                  std::to_string(kSettlingCycles)
                            : ", the heap's figure blind to this build's blocks"));
}

}  // namespace
}  // namespace kwinifile_test
