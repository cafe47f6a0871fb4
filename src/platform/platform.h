/* SPDX-License-Identifier: MIT */
// The one seam between the portable core and the operating system.
//
// The build compiles exactly one implementation of everything declared here:
// src/platform/win32 or src/platform/posix. The core never includes an OS
// header of its own.
#ifndef KWINIFILE_PLATFORM_PLATFORM_H
#define KWINIFILE_PLATFORM_PLATFORM_H

#include "platform/lead_byte_set.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kwinifile {
namespace platform {

// Where every block that the library keeps comes from: the platform's own
// heap, reached through a table, as the file calls are, so that a test
// program can count the blocks and make any allocation fail. A test puts its
// own table here before its first call into the library, and nothing else
// ever changes it. Constant-initialised, so that it is in place before any
// static constructor runs.
struct Heap {
    // A block of size bytes (size > 0), or nullptr when memory runs out.
    void* (*allocate)(std::size_t size);
    // Gives back a block that allocate gave; nullptr is ignored.
    void (*release)(void* block);
};
extern Heap theHeap;

// Owns a block from theHeap, so that every path out of a function gives it
// back. Only for types whose destructor, if any, the owner has already run
// (bytes, or objects destroyed by hand before their block is released).
struct HeapRelease {
    void operator()(void* block) const { theHeap.release(block); }
};
template <typename T>
using HeapBlock = std::unique_ptr<T, HeapRelease>;

// An open file: a Win32 HANDLE or a POSIX descriptor, held as an integer.
using FileHandle = std::intptr_t;

// The file calls that reading an INI file needs. They come as a table rather
// than as plain functions so that a test can hand the loader a table whose
// calls fail or deliver short reads.
struct FileSystem {
    // Opens name for reading, letting other openers read and write the file
    // but not delete it. Only what can be read as one ordinary file opens.
    // Returns true and stores the handle, or false (nothing to close).
    bool (*open)(const char* name, FileHandle* handle);

    // Stores the file's full size in bytes. Returns false when the size
    // cannot be had.
    bool (*size)(FileHandle handle, std::uint64_t* size);

    // Reads up to count bytes to destination and stores how many arrived
    // (fewer at the end of the file). Returns false when the read fails;
    // what reached destination then is unspecified.
    bool (*read)(FileHandle handle, char* destination, std::uint32_t count,
                 std::uint32_t* bytesRead);

    // Closes a handle that open gave. Never fails as far as callers care.
    void (*close)(FileHandle handle);
};

// The real file calls of this platform.
const FileSystem& NativeFileSystem();

// The registry's lock and what a close that waits for queries calls,
// reached through a table, as the heap is, so that a test program can count
// the lock's entries and give a close's wait a clock of its own. A test puts
// its own table here before its first call into the library, and nothing
// else ever changes it. Constant-initialised.
struct Scheduling {
    // The one lock of the open-file registry. Not recursive. Available from
    // the library's load notification to its unload notification (in a
    // static library, from the process's first call to its end).
    void (*enterRegistryLock)();
    void (*leaveRegistryLock)();
    // Gives the processor away for about a millisecond (longer where the
    // system's timer is coarser), so that a thread that another one waits
    // for can run. Never fails.
    void (*pauseBriefly)();
    // Milliseconds since some fixed moment, never going back, from a clock
    // finer than a millisecond (so a wait of n of them lasts n, not n plus a
    // timer tick); only differences mean anything, to bound how long
    // pauseBriefly is called. Never fails.
    std::uint64_t (*monotonicMilliseconds)();
};
extern Scheduling theScheduling;

inline void EnterRegistryLock() { theScheduling.enterRegistryLock(); }
inline void LeaveRegistryLock() { theScheduling.leaveRegistryLock(); }
inline void PauseBriefly() { theScheduling.pauseBriefly(); }
inline std::uint64_t MonotonicMilliseconds() { return theScheduling.monotonicMilliseconds(); }

// A number that threads running at the same moment are unlikely to share:
// the processor the calling thread runs on now where asking is cheap, a hash
// of the thread's id elsewhere. Only a hint for spreading work over cache
// lines; the thread may move at once, so nothing may rely on two calls giving
// the same number. Never fails, keeps no per-thread state.
unsigned CurrentProcessorHint();

// True when two file names denote the same registry entry: the whole strings
// equal by the rule the platform's own file names follow (without regard to
// case where the file system ignores it, byte for byte where it does not).
// Never normalises a path.
bool FileNamesMatch(const char* left, const char* right);

// The lead bytes of the ANSI code page as the library found it at load (a
// static library: at the process's first call).
const LeadByteSet& AnsiLeadBytes();

}  // namespace platform
}  // namespace kwinifile

#endif
