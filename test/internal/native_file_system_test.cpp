// SPDX-License-Identifier: MIT
// The platform's own file calls on a real file, where a case needs a file
// that changes under the reader.
#include "deadline_thread.h"
#include "platform/platform.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kwinifile_test {
namespace {

using kwinifile::platform::FileHandle;
using kwinifile::platform::NativeFileSystem;

// The size was taken before the file shrank: the read must end where the
// file does and say so, neither wait for the rest nor count bytes that never
// arrived.
TEST(NativeFileSystem, FileThatDeliversLessThanItsSize) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=v\r\n[T]\r\nlong=value\r\n");
    FileHandle handle = 0;
    ASSERT_TRUE(NativeFileSystem().open(file.c_str(), &handle));
    std::uint64_t size = 0;
    ASSERT_TRUE(NativeFileSystem().size(handle, &size));
    ASSERT_EQ(size, 27u);
    std::filesystem::resize_file(file, 10);

    std::string bytes(32, '#');
    std::uint32_t got = 0;
    bool succeeded = false;
    DeadlineThread([&] {
        succeeded = NativeFileSystem().read(handle, &bytes[0], 27, &got);
    }).Join("the read");
    EXPECT_TRUE(succeeded);
    NativeFileSystem().close(handle);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(bytes, "[S]\r\nk=v\r\n" + std::string(22, '#'));
}

}  // namespace
}  // namespace kwinifile_test
