// SPDX-License-Identifier: MIT
#include "../os_services.h"

#include <windows.h>

namespace kwinifile_test {

bool AnsiCodePageIsDoubleByte() {
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 2;
}

bool MakeSparseFile(const std::string& path, std::uint64_t size) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD ignored = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return sized;
}

namespace {

class Win32Hold : public FileHold {
public:
    explicit Win32Hold(HANDLE file) : file_(file) {}
    ~Win32Hold() override { CloseHandle(file_); }

private:
    HANDLE file_;
};

class Win32Library : public LoadedLibrary {
public:
    explicit Win32Library(HMODULE module) : module_(module) {}
    ~Win32Library() override { FreeLibrary(module_); }
    void* Find(const char* name) override {
        return reinterpret_cast<void*>(GetProcAddress(module_, name));
    }

private:
    HMODULE module_;
};

}  // namespace

bool MakeFifo(const std::string&) { return false; }

// A reserved name stays a device with any folder or extension.
std::vector<std::string> DeviceNames() {
    return {"NUL", "nul.ini", "C:\\settings\\NUL", "CON", "CONIN$", "COM1", "AUX", "PRN"};
}

bool FilesHaveSharingModes() { return true; }

bool FileNamesIgnoreCase() { return true; }

std::unique_ptr<FileHold> HoldFile(const std::string& path, HoldKind kind) {
    DWORD access = GENERIC_READ;
    DWORD sharing = 0;
    if (kind == HoldKind::WriteSharingRead) {
        access = GENERIC_WRITE;
        sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
    } else if (kind == HoldKind::DeleteAccess) {
        access = DELETE;
        sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    }
    const HANDLE file = CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32Hold>(file);
}

std::unique_ptr<LoadedLibrary> LoadKwIniFileLibrary() {
    // By plain file name, as clients do: the DLL sits beside the program.
    const HMODULE module = LoadLibraryA("kwinifile.dll");
    if (module == nullptr) return nullptr;
    return std::make_unique<Win32Library>(module);
}

// None free reads as one past the last of the 1088 slots a process has.
constexpr long kTlsSlots = 1088;

bool MoveThreadToProcessor(std::thread&, unsigned) { return false; }

long LowestFreeTlsSlot() {
    const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES) return kTlsSlots;
    TlsFree(slot);
    return static_cast<long>(slot);
}

// The bytes of every block in use in every heap of the process: the C
// runtime's heap included, whichever it is. Private bytes would say less:
// Wine reports them from resident pages.
std::uint64_t HeapBytesInUse() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::uint64_t inUse = 0;
    for (const HANDLE heap : heaps) {
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
        HeapUnlock(heap);
    }
    return inUse;
}

namespace {
class Win32GuardedBytes : public GuardedBytes {
public:
    Win32GuardedBytes(void* pages, char* data) : pages_(pages), data_(data) {}
    ~Win32GuardedBytes() override { VirtualFree(pages_, 0, MEM_RELEASE); }
    char* data() override { return data_; }

private:
    void* pages_;
    char* data_;
};
}  // namespace

// The bytes' own pages with a guard page on either side.
std::unique_ptr<GuardedBytes> GuardBytes(std::size_t size, GuardedSide side) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t inside = (size + page - 1) / page * page;
    void* pages = VirtualAlloc(nullptr, inside + 2 * page, MEM_RESERVE, PAGE_NOACCESS);
    if (pages == nullptr) return nullptr;
    char* first = static_cast<char*>(pages) + page;
    if (VirtualAlloc(first, inside, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        VirtualFree(pages, 0, MEM_RELEASE);
        return nullptr;
    }
    char* data = side == GuardedSide::Before ? first : first + inside - size;
    return std::make_unique<Win32GuardedBytes>(pages, data);
}

}  // namespace kwinifile_test
