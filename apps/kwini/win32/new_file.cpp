// SPDX-License-Identifier: MIT
#include "system.h"

#include "win32/system_message.h"

namespace kwini {
namespace {

// Makes new files under unique names and fills them, either as scratch files that go with their
// object or as replacements for a target. Private or Beside opens the file, Write may then run any
// number of times, and Commit comes last, closing the handle and moving a replacement into place.
// Until that move succeeds the destructor still deletes the file, so a failed write leaves the
// target as it was.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash + (path[slash] == ':' || slash == 0 ? 1 : 0));
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// GetTempFileNameA makes the file under a name no other file has; it is
// then open for writing by this process alone. INVALID_HANDLE_VALUE, with
// the reason, when either fails.
HANDLE MakeUnique(const std::string& folder, std::string* name, std::string* error) {
    char made[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "kwi", 0, made) == 0) {
        *error = SystemMessage(GetLastError());
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE handle = CreateFileA(made, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = SystemMessage(GetLastError());
        // No NewFile will own the name after this failure, so no destructor would remove it.
        DeleteFileA(made);
    }
    *name = made;
    return handle;
}

}  // namespace

std::unique_ptr<NewFile> NewFile::Private(std::string* error) {
    // The user's folder for temporary files is the user's alone.
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH) {
        *error = SystemMessage(GetLastError());
        return nullptr;
    }
    std::string name;
    const HANDLE handle = MakeUnique(folder, &name, error);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::unique_ptr<NewFile>(new NewFile(name, "", reinterpret_cast<std::intptr_t>(handle)));
}

// The target's own folder keeps both names on one volume, which Commit's move needs, as it does
// not allow a copy.
std::unique_ptr<NewFile> NewFile::Beside(const std::string& target, std::string* error) {
    std::string name;
    const HANDLE handle = MakeUnique(FolderOf(target), &name, error);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::unique_ptr<NewFile>(
        new NewFile(name, target, reinterpret_cast<std::intptr_t>(handle)));
}

NewFile::~NewFile() {
    if (open_) CloseHandle(AsHandle(handle_));
    if (!placed_) DeleteFileA(name_.c_str());
}

bool NewFile::Write(const char* data, std::size_t size, std::string* error) {
    while (size > 0) {
        // WriteFile counts in a DWORD, so large data goes in pieces: 2.5 GiB as 1, 1 and 0.5 GiB.
        const DWORD piece = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(AsHandle(handle_), data, piece, &written, nullptr)) {
            *error = SystemMessage(GetLastError());
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool NewFile::Commit(std::string* error) {
    // Cleared first because every path below closes the handle, and the destructor must not close
    // it again.
    open_ = false;
    const bool flushed = target_.empty() || FlushFileBuffers(AsHandle(handle_));
    // Kept now, since CloseHandle may overwrite the flush's error.
    const DWORD flushError = GetLastError();
    if (!CloseHandle(AsHandle(handle_)) || !flushed) {
        *error = SystemMessage(flushed ? GetLastError() : flushError);
        return false;
    }
    // A private file stays unplaced, so it can be read by name until the destructor deletes it.
    if (target_.empty()) return true;
    // Read before the move, which puts the new file and its attributes in the target's place.
    const DWORD attributes = GetFileAttributesA(target_.c_str());
    if (!MoveFileExA(name_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *error = SystemMessage(GetLastError());
        return false;
    }
    placed_ = true;
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(target_.c_str(), attributes);
    return true;
}

}  // namespace kwini
