// SPDX-License-Identifier: MIT
#include "../os_services.h"

#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace kwinifile_test {

bool AnsiCodePageIsDoubleByte() { return false; }

bool MakeSparseFile(const std::string& path, std::uint64_t size) {
    // truncate needs an existing file, so one is created, or an old one emptied, first; the
    // extended range then reads as zeros.
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

std::vector<std::string> DeviceNames() { return {"/dev/null", "/dev/zero", "/dev/tty"}; }

bool FilesHaveSharingModes() { return false; }

bool FileNamesIgnoreCase() { return false; }

bool MoveThreadToProcessor(std::thread& thread, unsigned processor) {
    cpu_set_t allowed;
    // Process id 0 asks for the calling thread's own mask, not that of the thread to be moved.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    const int count = CPU_COUNT(&allowed);
    if (count < 2) return false;
    int wanted = static_cast<int>(processor % static_cast<unsigned>(count));
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        // Counts down over allowed processors only, since an unset one skips the decrement. With
        // 2, 5 and 7 allowed, processor 4 gives wanted 1: 2 is passed over and 5 is chosen.
        if (!CPU_ISSET(cpu, &allowed) || wanted-- != 0) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        return ::pthread_setaffinity_np(thread.native_handle(), sizeof one, &one) == 0;
    }
    return false;
}

std::unique_ptr<FileHold> HoldFile(const std::string&, HoldKind) { return nullptr; }

namespace {
class PosixLibrary : public LoadedLibrary {
public:
    explicit PosixLibrary(void* handle) : handle_(handle) {}
    // Addresses got from Find must not be used after this.
    ~PosixLibrary() override { dlclose(handle_); }
    void* Find(const char* name) override { return dlsym(handle_, name); }

private:
    void* handle_;
};
}  // namespace

std::unique_ptr<LoadedLibrary> LoadKwIniFileLibrary() {
    // RTLD_NOW makes an unresolved symbol fail the load here rather than at a later call;
    // RTLD_LOCAL keeps the exports out of other libraries' symbol resolution.
    void* handle = dlopen(KWINIFILE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    return std::make_unique<PosixLibrary>(handle);
}

long LowestFreeTlsSlot() { return -1; }

std::uint64_t HeapBytesInUse() { return mallinfo2().uordblks; }

namespace {
class PosixGuardedBytes : public GuardedBytes {
public:
    PosixGuardedBytes(void* pages, std::size_t length, char* data)
        : pages_(pages), length_(length), data_(data) {}
    // Unmaps the guard pages along with the bytes, so length_ must be the whole mapping's.
    ~PosixGuardedBytes() override { munmap(pages_, length_); }
    char* data() override { return data_; }

private:
    void* pages_;
    std::size_t length_;
    char* data_;
};
}  // namespace

// The bytes' own pages with a guard page on either side.
std::unique_ptr<GuardedBytes> GuardBytes(std::size_t size, GuardedSide side) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 bytes take 8192 inside and 16384 with
    // both guards.
    const std::size_t inside = (size + page - 1) / page * page;
    const std::size_t length = inside + 2 * page;
    // Everything starts inaccessible and only the middle is opened below, which leaves the outer
    // pages as guards.
    void* pages = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return nullptr;
    char* first = static_cast<char*>(pages) + page;
    if (mprotect(first, inside, PROT_READ | PROT_WRITE) != 0) {
        munmap(pages, length);
        return nullptr;
    }
    // Only the chosen side touches its guard exactly. For 5000 bytes, After starts the block 3192
    // bytes into the first page, so it may be unaligned.
    char* data = side == GuardedSide::Before ? first : first + inside - size;
    return std::make_unique<PosixGuardedBytes>(pages, length, data);
}

}  // namespace kwinifile_test
