// SPDX-License-Identifier: MIT
// Exhausted memory at each allocation of an export in turn: the call reports
// failure, registers nothing, leaks nothing and closes every handle it opened,
// and no exception escapes.
#include "cache/open_close.h"
#include "counting_allocator.h"
#include "counting_file_system.h"
#include "figures.h"
#include "kwinifile.h"
#include "query/locate_value.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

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

// Names whose patterns do not fit on the query's stack, so that every query
// below has allocations to fail.
TEST(AllocationFailure, QueriesFailAndReleaseTheirPatterns) {
    const std::string section(kwinifile::kPatternBytesOnStack, 'S');
    const std::string key = "k";
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[" + section + "]\r\nk=12\r\n");
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    const char* name = file.c_str();
    const char* s = section.c_str();
    const char* k = key.c_str();

    char buffer[8];
    tagKWINIFILERESULT result = KWINIFILE_OK;
    const int stringSites = FailEachAllocationOf(
        [&] { result = KwIniFileGetString(name, s, k, buffer, 8, nullptr); },
        [&](int n) { EXPECT_EQ(result, KWINIFILE_FAILED) << n; });
    EXPECT_GT(stringSites, 0);
    EXPECT_EQ(result, KWINIFILE_OK);
    EXPECT_STREQ(buffer, "12");

    uint32_t required = 0;
    const int sizeQuerySites = FailEachAllocationOf(
        [&] { result = KwIniFileGetString(name, s, k, nullptr, 0, &required); },
        [&](int n) {
            EXPECT_EQ(result, KWINIFILE_FAILED) << n;
            EXPECT_EQ(required, 0u) << n;
        });
    EXPECT_EQ(required, 3u);

    int32_t number = 12345;
    const int intSites = FailEachAllocationOf(
        [&] { result = KwIniFileGetInt(name, s, k, &number); },
        [&](int n) {
            EXPECT_EQ(result, KWINIFILE_FAILED) << n;
            EXPECT_EQ(number, 12345) << n;
        });
    EXPECT_EQ(number, 12);

    const int defaultSites = FailEachAllocationOf(
        [&] { number = KwIniFileGetIntWithDefault(name, s, k, -1); },
        [&](int n) { EXPECT_EQ(number, -1) << n; });
    EXPECT_EQ(number, 12);
    ReportFigures("allocation faults: GetString " + std::to_string(stringSites) +
                  ", size query " + std::to_string(sizeQuerySites) + ", GetInt " +
                  std::to_string(intSites) + ", GetIntWithDefault " +
                  std::to_string(defaultSites) + " allocation sites failed in turn");

    const long before = LiveAllocations();
    EXPECT_EQ(KwIniFileGetString(name, s, k, buffer, 8, nullptr), KWINIFILE_OK);
    EXPECT_EQ(LiveAllocations(), before) << "a query keeps nothing";
    EXPECT_EQ(KwIniFileClose(name), KWINIFILE_OK);
}

// Up to the bound both patterns stay on the stack, so no query of a short
// name can fail for memory or take the heap's lock; one byte more and they
// go to the heap, where the failed allocation fails the query.
TEST(AllocationFailure, QueriesOfNamesWithinTheBoundAllocateNothing) {
    // The patterns add "\r\n[" "]" and "\r\n" "=" to the names; every key
    // here is one byte.
    const std::size_t largest = kwinifile::kPatternBytesOnStack - 7 - 1;
    const struct {
        std::size_t sectionSize;
        bool allocates;
    } cases[] = {{1, false}, {largest, false}, {largest + 1, true}};
    for (const auto& c : cases) {
        const std::string section(c.sectionSize, 'S');
        ScratchDirectory dir;
        const std::string file = dir.Write("a.ini", "[" + section + "]\r\nk=7\r\n");
        ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
        const char* name = file.c_str();
        const char* s = section.c_str();
        char buffer[4];
        int32_t number = 0;
        const struct {
            const char* what;
            std::function<int()> query;
            int answer;
        } queries[] = {
            {"value", [&] { return KwIniFileGetString(name, s, "k", buffer, 4, nullptr); },
             KWINIFILE_OK},
            {"missing key", [&] { return KwIniFileGetString(name, s, "x", buffer, 4, nullptr); },
             KWINIFILE_FAILED},
            {"number", [&] { return KwIniFileGetInt(name, s, "k", &number); }, KWINIFILE_OK},
            {"number or default", [&] { return KwIniFileGetIntWithDefault(name, s, "k", 5); }, 7},
        };
        for (const auto& q : queries) {
            FailAllocationsAfter(0);
            const int answer = q.query();
            EXPECT_EQ(StopFailingAllocations(), c.allocates) << q.what << ", " << c.sectionSize;
            if (!c.allocates) EXPECT_EQ(answer, q.answer) << q.what << ", " << c.sectionSize;
        }
        EXPECT_EQ(KwIniFileClose(name), KWINIFILE_OK);
    }
}

// Lists as KwIniFileGetString gives them, into a buffer made beforehand, so
// that reading one allocates nothing of the test's own.
class ListReader {
public:
    ListReader() : buffer_(1 << 16, '#') {}

    void Read(const char* file, const char* section) {
        result_ = KwIniFileGetString(file, section, nullptr, &buffer_[0],
                                     static_cast<uint32_t>(buffer_.size()), nullptr);
    }
    // What the last Read gave: the whole buffer, or the result.
    std::string Listed() const {
        return result_ == KWINIFILE_OK ? buffer_ : "result " + std::to_string(result_);
    }

private:
    std::string buffer_;
    tagKWINIFILERESULT result_ = KWINIFILE_OK;
};

// A file of count sections, and a section s of count keys, each name twice,
// the second time after all the others.
std::string ManyNames(int count, const std::string& section = "s") {
    std::string sections;
    std::string keys;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count - 1; ++i) sections += "[n" + std::to_string(i) + "]\r\n";
        for (int i = 0; i < count; ++i) keys += "k" + std::to_string(i) + "=1\r\n";
    }
    return sections + "[" + section + "]\r\n" + keys;
}

// Up to 192 names and a section name of 252 bytes, a list keeps to its own
// stack; one name or one byte more and it takes the heap.
TEST(AllocationFailure, ListsWithinTheBoundAllocateNothing) {
    const std::size_t longest = kwinifile::kPatternBytesOnStack - 4;  // "\r\n[" and "]"
    const struct {
        int names;
        std::size_t sectionSize;
        bool sectionsAllocate;
        bool keysAllocate;
    } cases[] = {
        {192, 1, false, false},
        {193, 1, true, true},
        {3, longest, false, false},
        {3, longest + 1, false, true},
    };
    for (const auto& c : cases) {
        ScratchDirectory dir;
        const std::string section(c.sectionSize, 'S');
        const std::string file = dir.Write("a.ini", ManyNames(c.names, section));
        ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
        for (const bool keys : {false, true}) {
            const char* asked = keys ? section.c_str() : nullptr;
            ListReader reader;
            FailAllocationsAfter(0);
            reader.Read(file.c_str(), asked);
            const bool allocated = StopFailingAllocations();
            EXPECT_EQ(allocated, keys ? c.keysAllocate : c.sectionsAllocate)
                << c.names << " names, section of " << c.sectionSize << (keys ? ", keys" : "");
            const std::string failing = reader.Listed();
            reader.Read(file.c_str(), asked);
            if (!allocated) EXPECT_EQ(failing, reader.Listed());
        }
        EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
    }
}

// Once the table of names seen cannot grow, the search decides: the list
// stays whole and exact, and nothing leaks. A section name too long for the
// stack whose pattern cannot be had fails the list, outputs untouched.
TEST(AllocationFailure, ListsStayExactWhenTheirTableCannotGrow) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", ManyNames(400));
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    int sites = 0;
    for (const char* section : {static_cast<const char*>(nullptr), "s"}) {
        ListReader reader;
        reader.Read(file.c_str(), section);
        const std::string whole = reader.Listed();
        ASSERT_EQ(whole.substr(0, 3), section != nullptr ? "k0\0"s : "n0\0"s);
        sites += FailEachAllocationOf([&] { reader.Read(file.c_str(), section); },
                                      [&](int n) { EXPECT_EQ(reader.Listed(), whole) << n; });
    }
    EXPECT_GE(sites, 4) << "each table grows more than once";
    ReportFigures("allocation faults: lists of 400 sections and 400 keys, " +
                  std::to_string(sites) + " allocation sites failed in turn, each list whole");
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);

    const std::string section(kwinifile::kPatternBytesOnStack, 'S');
    const std::string longFile = dir.Write("b.ini", "[" + section + "]\r\nk=1\r\n");
    ASSERT_EQ(KwIniFileOpen(longFile.c_str()), KWINIFILE_OK);
    char buffer[8] = "#######";
    uint32_t required = 99;
    FailAllocationsAfter(0);
    EXPECT_EQ(KwIniFileGetString(longFile.c_str(), section.c_str(), nullptr, buffer, 8, &required),
              KWINIFILE_FAILED);
    EXPECT_TRUE(StopFailingAllocations());
    EXPECT_STREQ(buffer, "#######");
    EXPECT_EQ(required, 99u);
    ListReader reader;
    reader.Read(longFile.c_str(), section.c_str());
    EXPECT_EQ(reader.Listed().substr(0, 3), "k\0\0"s);
    EXPECT_EQ(KwIniFileClose(longFile.c_str()), KWINIFILE_OK);
}

}  // namespace
}  // namespace kwinifile_test
