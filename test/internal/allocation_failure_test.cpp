// Exhausted memory at each allocation of an export in turn: the call reports
// failure, registers nothing and leaks nothing, and no exception escapes.
#include "counting_allocator.h"
#include "kwinifile.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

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

TEST(AllocationFailure, OpenFailsWithNothingRegistered) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=v\r\n");
    tagKWINIFILERESULT result = KWINIFILE_OK;
    const int allocations = FailEachAllocationOf(
        [&] { result = KwIniFileOpen(file.c_str()); },
        [&](int n) {
            EXPECT_EQ(result, KWINIFILE_FAILED) << n;
            EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_FAILED) << n;
        });
    EXPECT_GT(allocations, 0);
    EXPECT_EQ(result, KWINIFILE_OK);
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
}

TEST(AllocationFailure, QueriesFailAndReleaseTheirPatterns) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=12\r\n");
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    const char* name = file.c_str();

    char buffer[8];
    tagKWINIFILERESULT result = KWINIFILE_OK;
    FailEachAllocationOf([&] { result = KwIniFileGetString(name, "S", "k", buffer, 8, nullptr); },
                         [&](int n) { EXPECT_EQ(result, KWINIFILE_FAILED) << n; });
    EXPECT_EQ(result, KWINIFILE_OK);
    EXPECT_STREQ(buffer, "12");

    int32_t number = 12345;
    FailEachAllocationOf([&] { result = KwIniFileGetInt(name, "S", "k", &number); },
                         [&](int n) {
                             EXPECT_EQ(result, KWINIFILE_FAILED) << n;
                             EXPECT_EQ(number, 12345) << n;
                         });
    EXPECT_EQ(number, 12);

    FailEachAllocationOf([&] { number = KwIniFileGetIntWithDefault(name, "S", "k", -1); },
                         [&](int n) { EXPECT_EQ(number, -1) << n; });
    EXPECT_EQ(number, 12);

    const long before = LiveAllocations();
    EXPECT_EQ(KwIniFileGetString(name, "S", "k", buffer, 8, nullptr), KWINIFILE_OK);
    EXPECT_EQ(LiveAllocations(), before) << "a query keeps nothing";
    EXPECT_EQ(KwIniFileClose(name), KWINIFILE_OK);
}

}  // namespace
}  // namespace kwinifile_test
