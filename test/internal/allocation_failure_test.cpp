// SPDX-License-Identifier: MIT
// Exhausted memory at each allocation of an export in turn: the call reports
// failure, registers nothing, leaks nothing and closes every handle it opened,
// and no exception escapes.
#include "cache/open_close.h"
#include "counting_allocator.h"
#include "counting_file_system.h"
#include "figures.h"
#include "kwinifile.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace kwinifile_test {
namespace {

// Runs call with the n-th allocation failing, for n = 0, 1, ... until the
// call needs no more; checks each failed run with failedRun and returns how
// many allocations the call makes.
int FailEachAllocationOf(const std::function<void()>& call,
                         const std::function<void(int n)>& failedRun) {
    for (int n = 0;; ++n) {
        const long before = LiveAllocations();
        FailAllocationsAfter(n);
        call();
        if (!StopFailingAllocations()) return n;
        EXPECT_EQ(LiveAllocations(), before) << "leak after allocation " << n << " failed";
        failedRun(n);
    }
}

// The open path reads through the counting file calls, so that each failed
// run can show its handle closed. An empty file too: its frame is written
// with no read before it, so only the open's own check stands between a
// failed allocation and a write through null.
TEST(AllocationFailure, OpenFailsWithNothingRegistered) {
    ScratchDirectory dir;
    for (const char* bytes : {"[S]\r\nk=v\r\n", ""}) {
        const std::string file = dir.Write("a.ini", bytes);
        tagKWINIFILERESULT result = KWINIFILE_OK;
        const int allocations = FailEachAllocationOf(
            [&] { result = kwinifile::OpenIniFile(file.c_str(), CountingFileSystem()); },
            [&](int n) {
                EXPECT_EQ(result, KWINIFILE_FAILED) << n;
                EXPECT_EQ(OpenHandles(), 0) << n;
                EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_FAILED) << n;
            });
        EXPECT_GT(allocations, 0);
        EXPECT_EQ(result, KWINIFILE_OK);
        EXPECT_EQ(OpenHandles(), 0);

        // A name already open costs a reference, not an allocation.
        const int reopenAllocations = FailEachAllocationOf(
            [&] { result = KwIniFileOpen(file.c_str()); }, [](int) {});
        EXPECT_EQ(reopenAllocations, 0);
        EXPECT_EQ(result, KWINIFILE_OK);
        EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
        EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
        ReportFigures("allocation faults: open of a new name (" +
                      std::to_string(std::strlen(bytes)) + "-byte file), " +
                      std::to_string(allocations) + " allocation sites failed in turn");
    }
}

TEST(AllocationFailure, QueriesFailAndReleaseTheirPatterns) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=12\r\n");
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    const char* name = file.c_str();

    char buffer[8];
    tagKWINIFILERESULT result = KWINIFILE_OK;
    const int stringSites = FailEachAllocationOf(
        [&] { result = KwIniFileGetString(name, "S", "k", buffer, 8, nullptr); },
        [&](int n) { EXPECT_EQ(result, KWINIFILE_FAILED) << n; });
    EXPECT_EQ(result, KWINIFILE_OK);
    EXPECT_STREQ(buffer, "12");

    uint32_t required = 0;
    const int sizeQuerySites = FailEachAllocationOf(
        [&] { result = KwIniFileGetString(name, "S", "k", nullptr, 0, &required); },
        [&](int n) {
            EXPECT_EQ(result, KWINIFILE_FAILED) << n;
            EXPECT_EQ(required, 0u) << n;
        });
    EXPECT_EQ(required, 3u);

    int32_t number = 12345;
    const int intSites = FailEachAllocationOf(
        [&] { result = KwIniFileGetInt(name, "S", "k", &number); },
        [&](int n) {
            EXPECT_EQ(result, KWINIFILE_FAILED) << n;
            EXPECT_EQ(number, 12345) << n;
        });
    EXPECT_EQ(number, 12);

    const int defaultSites = FailEachAllocationOf(
        [&] { number = KwIniFileGetIntWithDefault(name, "S", "k", -1); },
        [&](int n) { EXPECT_EQ(number, -1) << n; });
    EXPECT_EQ(number, 12);
    ReportFigures("allocation faults: GetString " + std::to_string(stringSites) +
                  ", size query " + std::to_string(sizeQuerySites) + ", GetInt " +
                  std::to_string(intSites) + ", GetIntWithDefault " +
                  std::to_string(defaultSites) + " allocation sites failed in turn");

    const long before = LiveAllocations();
    EXPECT_EQ(KwIniFileGetString(name, "S", "k", buffer, 8, nullptr), KWINIFILE_OK);
    EXPECT_EQ(LiveAllocations(), before) << "a query keeps nothing";
    EXPECT_EQ(KwIniFileClose(name), KWINIFILE_OK);
}

}  // namespace
}  // namespace kwinifile_test
