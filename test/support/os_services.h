/* SPDX-License-Identifier: MIT */
// What the tests need of the operating system beyond standard C++, one
// implementation per platform (support/posix, support/win32).
#ifndef KWINIFILE_TEST_SUPPORT_OS_SERVICES_H
#define KWINIFILE_TEST_SUPPORT_OS_SERVICES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kwinifile_test {

// True when the process's ANSI code page has two-byte characters.
bool AnsiCodePageIsDoubleByte();

// Makes path a file of size bytes without writing them (a sparse file).
// Returns false when the file system refuses.
bool MakeSparseFile(const std::string& path, std::uint64_t size);

// Makes path a FIFO (named pipe) in the file system; false where the
// platform has none there (Windows).
bool MakeFifo(const std::string& path);

// Names of devices that this platform opens as if they were files.
std::vector<std::string> DeviceNames();

// How another opener holds a file while the library tries to open it.
enum class HoldKind {
    ReadWithoutSharing,        // reading, and letting nobody else in
    WriteSharingRead,          // writing, letting others read and write
    DeleteAccess,              // open for deletion, sharing everything
};

// A file held open by another opener until the object is destroyed.
class FileHold {
public:
    virtual ~FileHold() = default;
};

// True where the library takes file names that differ only in letter case
// for one name (Windows, as its file systems do); false where they name two
// files (POSIX).
bool FileNamesIgnoreCase();

// True where opens carry sharing modes that can refuse other openers (Windows).
bool FilesHaveSharingModes();

// Holds path open as kind says; nullptr when that fails or the platform has
// no sharing modes.
std::unique_ptr<FileHold> HoldFile(const std::string& path, HoldKind kind);

// The library file as a program would load it at run time, and its exports.
class LoadedLibrary {
public:
    virtual ~LoadedLibrary() = default;  // unloads the library
    // The address of the export name, or nullptr.
    virtual void* Find(const char* name) = 0;
};

// Loads the library under test by the name a client would use; nullptr when
// it cannot be loaded.
std::unique_ptr<LoadedLibrary> LoadKwIniFileLibrary();

// The lowest free thread-local storage slot, taken and given back at once
// (Windows: TlsAlloc); -1 where the platform hands out no such slots.
long LowestFreeTlsSlot();

// Moves thread to run on processor (modulo the processors it may use) from
// now on, wherever it is in its work. False where the library's slots do not
// follow processors (Windows), so that moving threads shows nothing.
bool MoveThreadToProcessor(std::thread& thread, unsigned processor);

// The bytes of the process's heap blocks in use.
std::uint64_t HeapBytesInUse();

// Which side of a block of bytes lies against a page that no one may touch.
enum class GuardedSide {
    Before,  // the block starts at a page's start
    After,   // the block ends at a page's end
};

// Writable bytes beside a page that faults on any access, so that a read
// just outside them ends the program at once, where a sanitizer is not
// there to see it.
class GuardedBytes {
public:
    virtual ~GuardedBytes() = default;  // gives the pages back
    virtual char* data() = 0;
};

// size bytes (at least one) against a guard page on side; nullptr when the
// system refuses the pages.
std::unique_ptr<GuardedBytes> GuardBytes(std::size_t size, GuardedSide side);

}  // namespace kwinifile_test

#endif
