// SPDX-License-Identifier: MIT
// The POSIX file calls where they meet the kernel, on descriptors a regular
// file cannot stand in for: a pipe that delivers in pieces or is interrupted
// by a signal, a descriptor that cannot be read, the open flags, and what a
// refused open leaves behind.
#include "deadline_thread.h"
#include "os_services.h"
#include "platform/platform.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kwinifile_test {
namespace {

using kwinifile::platform::FileHandle;
using kwinifile::platform::NativeFileSystem;

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        ::close(ends[0]);
        CloseWriter();
    }
    void Write(const std::string& bytes) {
        EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    void CloseWriter() {
        if (ends[1] >= 0) ::close(ends[1]);
        ends[1] = -1;
    }
    int ends[2] = {-1, -1};
};

// One read of count bytes from the pipe, on a thread of its own.
struct PipeRead {
    PipeRead(Pipe& pipe, std::uint32_t count)
        : bytes(count + 4, '#'), reader([this, &pipe, count] {
              started = true;
              succeeded = NativeFileSystem().read(pipe.ends[0], &bytes[0], count, &got);
          }) {
        while (!started) std::this_thread::yield();
    }
    void Join() { reader.Join("the read"); }

    std::string bytes;
    std::uint32_t got = 0;
    bool succeeded = false;
    std::atomic<bool> started{false};
    DeadlineThread reader;
};

// Mostly the reader is in its read() by then; when a busy machine has not
// run it yet, it reads the pieces at once and the test still holds.
void LetTheReaderBlock() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

TEST(PosixFileSystem, ReadGathersPiecesInOrder) {
    Pipe pipe;
    pipe.Write("[S]\r\n");
    PipeRead read(pipe, 10);
    LetTheReaderBlock();
    pipe.Write("k=v\r\n");
    read.Join();
    EXPECT_TRUE(read.succeeded);
    EXPECT_EQ(read.got, 10u);
    EXPECT_EQ(read.bytes, "[S]\r\nk=v\r\n####");
}

TEST(PosixFileSystem, ReadEndsWhereTheDataDoes) {
    Pipe pipe;
    pipe.Write("[S]\r\n");
    pipe.CloseWriter();
    PipeRead read(pipe, 10);
    read.Join();
    EXPECT_TRUE(read.succeeded);
    EXPECT_EQ(read.got, 5u);
    EXPECT_EQ(read.bytes, "[S]\r\n#########");
}

std::atomic<int> interruptions{0};

// Installed without SA_RESTART, so that a signal fails a blocked read() with
// EINTR instead of resuming it.
struct InterruptingSignal {
    InterruptingSignal() {
        struct sigaction action {};
        action.sa_handler = [](int) { ++interruptions; };
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        EXPECT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    }
    ~InterruptingSignal() { ::sigaction(SIGUSR1, &previous, nullptr); }
    struct sigaction previous {};
};

TEST(PosixFileSystem, InterruptedReadCarriesOn) {
    InterruptingSignal signal;
    Pipe pipe;
    pipe.Write("[S]");
    PipeRead read(pipe, 8);
    LetTheReaderBlock();
    interruptions = 0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(::pthread_kill(read.reader.native_handle(), SIGUSR1), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pipe.Write("\r\nk=v");
    read.Join();
    EXPECT_GT(interruptions, 0);
    EXPECT_TRUE(read.succeeded);
    EXPECT_EQ(read.got, 8u);
    EXPECT_EQ(read.bytes, "[S]\r\nk=v####");
}

TEST(PosixFileSystem, CallsOnADescriptorThatCannotServeThemFail) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=v\r\n");
    const int writeOnly = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(writeOnly, 0);
    char bytes[16];
    std::uint32_t got = 0;
    EXPECT_FALSE(NativeFileSystem().read(writeOnly, bytes, sizeof bytes, &got));
    ::close(writeOnly);
    std::uint64_t size = 0;
    EXPECT_FALSE(NativeFileSystem().size(writeOnly, &size)) << "closed";
}

// The open asks for O_NONBLOCK so that a FIFO cannot make it wait; a file
// system that honours the flag for regular files could fail the read with
// EAGAIN if it stayed.
TEST(PosixFileSystem, OpenedFileReadsBlocking) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=v\r\n");
    FileHandle handle = 0;
    ASSERT_TRUE(NativeFileSystem().open(file.c_str(), &handle));
    const int flags = ::fcntl(static_cast<int>(handle), F_GETFL);
    NativeFileSystem().close(handle);
    ASSERT_NE(flags, -1);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
}

// A descriptor left open by a program that starts another would hold the
// file open in that program for as long as it runs.
TEST(PosixFileSystem, OpenedFileIsClosedOnExec) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=v\r\n");
    FileHandle handle = 0;
    ASSERT_TRUE(NativeFileSystem().open(file.c_str(), &handle));
    const int flags = ::fcntl(static_cast<int>(handle), F_GETFD);
    NativeFileSystem().close(handle);
    ASSERT_NE(flags, -1);
    EXPECT_NE(flags & FD_CLOEXEC, 0);
}

long OpenDescriptors() {
    long count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// Refused after the descriptor was had (not a regular file) or before it
// (no such file): either way the process holds no more descriptors after.
TEST(PosixFileSystem, RefusedOpensLeaveNoDescriptor) {
    if (!std::filesystem::is_directory("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd";
    ScratchDirectory dir;
    std::vector<std::string> refused = {dir.PathOf("missing.ini"), dir.path()};
    if (MakeFifo(dir.PathOf("fifo"))) refused.push_back(dir.PathOf("fifo"));
    refused.push_back("/dev/null");
    for (const std::string& name : refused) {
        const long before = OpenDescriptors();
        FileHandle handle = -1;
        EXPECT_FALSE(NativeFileSystem().open(name.c_str(), &handle)) << name;
        EXPECT_EQ(OpenDescriptors(), before) << name;
    }
}

}  // namespace
}  // namespace kwinifile_test
