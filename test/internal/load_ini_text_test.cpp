// SPDX-License-Identifier: MIT
// Reading and framing a file, with the file calls scripted.
#include "cache/load_ini_text.h"
#include "counting_allocator.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;
using kwinifile::IniText;
using kwinifile::LoadIniText;
using kwinifile::platform::FileHandle;
using kwinifile::platform::FileSystem;

// What the scripted file calls do, and what was asked of them.
struct Script {
    // The defaults describe calls that all succeed on an empty file, so a test sets only what it
    // changes.
    bool opens = true;
    bool sizeKnown = true;
    std::uint64_t size = 0;
    bool readSucceeds = true;
    std::string delivered;  // what a read hands over, at most the count asked

    // Counted up by the scripted calls and read by the test after the load.
    int closes = 0;
    int reads = 0;
    std::uint32_t countAsked = 0;
};

// The lambdas below capture nothing, so they reach the current test's script through this pointer;
// Load must set it before any of them runs.
Script* script = nullptr;
constexpr FileHandle kHandle = 42;

const FileSystem kScripted = {
    [](const char*, FileHandle* handle) {
        *handle = kHandle;
        // The handle is filled in even when the open fails, so a loader that closed it anyway
        // would show in closes.
        return script->opens;
    },
    [](FileHandle handle, std::uint64_t* size) {
        EXPECT_EQ(handle, kHandle);
        *size = script->size;
        return script->sizeKnown;
    },
    [](FileHandle, char* destination, std::uint32_t count, std::uint32_t* bytesRead) {
        ++script->reads;
        script->countAsked = count;
        // At most count bytes are copied, so the destination is not overrun; a shorter delivered
        // makes a short read, such as 4 bytes for a count of 10.
        const std::size_t n = std::min<std::size_t>(count, script->delivered.size());
        std::memcpy(destination, script->delivered.data(), n);
        *bytesRead = static_cast<std::uint32_t>(n);
        // A failing read still hands over its bytes and their count, so the result alone tells the
        // failure.
        return script->readSucceeds;
    },
    [](FileHandle handle) {
        EXPECT_EQ(handle, kHandle);
        ++script->closes;
    },
};

IniText Load(Script& s) {
    script = &s;
    return LoadIniText("scripted.ini", kScripted);
}

TEST(LoadIniText, FramesTheBytesUnchanged) {
    // The s suffix keeps the bytes from an embedded NUL on, and makes the closing NUL part of the
    // expected frame.
    const struct {
        std::string bytes;
        std::string framed;
    } cases[] = {
        {"ab", "\r\nab\r\n\0"s},
        {"", "\r\n\r\n\0"s},
        {"\xEF\xBB\xBF\0x\ry\n\r\n"s, "\r\n\xEF\xBB\xBF\0x\ry\n\r\n\r\n\0"s},
    };
    for (const auto& c : cases) {
        Script s;
        s.size = c.bytes.size();
        s.delivered = c.bytes;
        const IniText text = Load(s);
        ASSERT_TRUE(text);
        EXPECT_EQ(std::string(text.get(), c.framed.size()), c.framed);
        EXPECT_EQ(s.reads, 1) << "one read of the whole size";
        EXPECT_EQ(s.countAsked, c.bytes.size());
        EXPECT_EQ(s.closes, 1);
    }
}

TEST(LoadIniText, ShortReadIsFramedAroundWhatArrived) {
    Script s;
    s.size = 10;
    s.delivered = "[a]\r";
    const IniText text = Load(s);
    ASSERT_TRUE(text);
    // 9 is 2 for the leading CR LF, 4 that arrived, 2 for the trailing CR LF and 1 for the NUL;
    // the size of 10 plays no part.
    EXPECT_EQ(std::string(text.get(), 9), "\r\n[a]\r\r\n\0"s);
}

TEST(LoadIniText, FailuresGiveNoTextAndCloseWhatOpened) {
    struct Case {
        const char* what;
        Script script;
        int closes;
        int reads;
    };
    // 0xFFFFFFFB plus the frame's 5 bytes is 2^32, one more than 32 bits hold. 0x100000003 cut to
    // 32 bits would be 3, just the length of "abc", so a truncated size would pass for a good
    // read.
    Case cases[] = {
        {"open fails", Script{false, true, 2, true, "ab"}, 0, 0},
        {"size unknown", Script{true, false, 2, true, "ab"}, 1, 0},
        {"read fails", Script{true, true, 2, false, "ab"}, 1, 1},
        {"frame would not fit in 32 bits", Script{true, true, 0xFFFFFFFBull, true, ""}, 1, 0},
        {"size beyond 32 bits", Script{true, true, 0x100000003ull, true, "abc"}, 1, 0},
    };
    for (Case& c : cases) {
        EXPECT_FALSE(Load(c.script)) << c.what;
        EXPECT_EQ(c.script.closes, c.closes) << c.what;
        EXPECT_EQ(c.script.reads, c.reads) << c.what;
    }
}

// The size check against the frame's limit: the largest size goes on to ask
// for its frame (which the failing heap then refuses, so no 4 GiB block is
// ever made); one byte more is refused before any allocation.
TEST(LoadIniText, TheLargestSizeIsAcceptedAndOneMoreIsNot) {
    for (const std::uint64_t size :
         {kwinifile::kLargestIniFileSize, kwinifile::kLargestIniFileSize + 1}) {
        Script s;
        s.size = size;
        FailAllocationsAfter(0);
        EXPECT_FALSE(Load(s));
        // Both sizes give no text, so only whether an allocation was refused tells them apart.
        EXPECT_EQ(StopFailingAllocations(), size == kwinifile::kLargestIniFileSize) << size;
        EXPECT_EQ(s.closes, 1) << size;
    }
}

TEST(LoadIniText, ReadsARealFileExactly) {
    ScratchDirectory dir;
    // The NUL and the 0xFF inside the text show that the real read neither stops at nor alters
    // such bytes.
    const std::string bytes = "[S]\r\nk=v\n\0\xFF"s + std::string(70000, 'x');
    const std::string file = dir.Write("real.ini", bytes);
    const IniText text = LoadIniText(file.c_str(), kwinifile::platform::NativeFileSystem());
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text.get(), bytes.size() + 5), "\r\n" + bytes + "\r\n\0"s);
}

}  // namespace
}  // namespace kwinifile_test
