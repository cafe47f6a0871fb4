// SPDX-License-Identifier: MIT
// Each file call of the whole open path failing in turn, on a real file: a
// failed open registers nothing, leaks nothing and closes every handle it
// opened; a short read caches the bytes that arrived.
#include "cache/open_close.h"
#include "counting_allocator.h"
#include "counting_file_system.h"
#include "figures.h"
#include "kwinifile.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

struct FaultCase {
    const char* what;
    FileFault fault;
    tagKWINIFILERESULT open;
    const char* firstValue;  // of S/k, nullptr when not found
    int32_t lastValue;       // of T/last, or the default -1
};

TEST(FileFaults, EachFileCallFailsInTurn) {
    ScratchDirectory dir;
    // 27 bytes: a read of half of them ends inside the first value's line end.
    const std::string file = dir.Write("a.ini", "[S]\r\nk=first\r\n[T]\r\nlast=1\r\n");
    const FaultCase cases[] = {
        {"open fails", FileFault::Open, KWINIFILE_FAILED, nullptr, -1},
        {"size fails", FileFault::Size, KWINIFILE_FAILED, nullptr, -1},
        {"read fails", FileFault::Read, KWINIFILE_FAILED, nullptr, -1},
        {"short read", FileFault::ShortRead, KWINIFILE_OK, "first", -1},
        {"no fault", FileFault::None, KWINIFILE_OK, "first", 1},
    };
    int faults = 0;
    for (const FaultCase& c : cases) {
        const long allocations = LiveAllocations();
        InjectFileFault(c.fault);
        const tagKWINIFILERESULT opened =
            kwinifile::OpenIniFile(file.c_str(), CountingFileSystem());
        InjectFileFault(FileFault::None);
        EXPECT_EQ(opened, c.open) << c.what;
        EXPECT_EQ(OpenHandles(), 0) << c.what;

        char buffer[16] = "untouched";
        const tagKWINIFILERESULT found =
            KwIniFileGetString(file.c_str(), "S", "k", buffer, sizeof buffer, nullptr);
        EXPECT_EQ(found, c.firstValue ? KWINIFILE_OK : KWINIFILE_FAILED) << c.what;
        EXPECT_STREQ(buffer, c.firstValue ? c.firstValue : "untouched") << c.what;
        EXPECT_EQ(KwIniFileGetIntWithDefault(file.c_str(), "T", "last", -1), c.lastValue) << c.what;

        if (opened == KWINIFILE_OK) EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK) << c.what;
        EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_FAILED) << c.what << ": left registered";
        EXPECT_EQ(LiveAllocations(), allocations) << c.what << ": leaked";
        if (c.fault != FileFault::None) ++faults;
    }
    ReportFigures("file faults: " + std::to_string(faults) +
                  " file calls failed in turn (open, size, read, short read), " +
                  std::to_string(OpenHandles()) + " handles left open");
}

}  // namespace
}  // namespace kwinifile_test
