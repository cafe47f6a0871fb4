// SPDX-License-Identifier: MIT
// The Win32 file calls where they meet the system, on handles a file on disk
// cannot stand in for: a pipe whose ReadFile delivers less than asked, and a
// handle that cannot be read; and what the open leaves to child processes.
#include "platform/platform.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <windows.h>

namespace kwinifile_test {
namespace {

using kwinifile::platform::FileHandle;
using kwinifile::platform::NativeFileSystem;

FileHandle AsFileHandle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// Only the bytes that arrived may count: the rest of the buffer holds
// whatever the heap left there, and a search must never see it.
TEST(Win32FileSystem, ShortReadFileCountsWhatArrived) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writeEnd, "[S]\r\n", 5, &written, nullptr));
    std::string bytes(14, '#');
    std::uint32_t got = 0;
    EXPECT_TRUE(NativeFileSystem().read(AsFileHandle(readEnd), &bytes[0], 10, &got));
    CloseHandle(writeEnd);
    CloseHandle(readEnd);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(bytes, "[S]\r\n#########");
}

TEST(Win32FileSystem, ReadWithoutReadAccessFails) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=v\r\n");
    const HANDLE writeOnly = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
    char bytes[16];
    std::uint32_t got = 0;
    EXPECT_FALSE(NativeFileSystem().read(AsFileHandle(writeOnly), bytes, sizeof bytes, &got));
    CloseHandle(writeOnly);
}

// An inheritable handle would hold the file open in every program that the
// process starts, for as long as that program runs.
TEST(Win32FileSystem, OpenedFileIsNotInherited) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=v\r\n");
    FileHandle handle = 0;
    ASSERT_TRUE(NativeFileSystem().open(file.c_str(), &handle));
    DWORD flags = HANDLE_FLAG_INHERIT;
    const BOOL asked = GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags);
    NativeFileSystem().close(handle);
    ASSERT_TRUE(asked);
    EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
}

}  // namespace
}  // namespace kwinifile_test
