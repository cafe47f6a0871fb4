// SPDX-License-Identifier: MIT
#include "system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwini {
namespace {

// mkstemp makes the file with mode 0600 and O_EXCL, so no one else can
// have made it first or read it since.
int MakeUnique(std::string* name, std::string* error) {
    int descriptor;
    do {
        // mkstemp writes the name it chose over the X's, so the caller's string holds the real
        // name afterwards.
        descriptor = mkstemp(&(*name)[0]);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return descriptor;
}

// "a/b.ini" gives "a", "/b.ini" gives "/", and a bare "b.ini" gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a file made by open(..., 0666) gets under the process's umask.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so the second call puts it back. A mask of 022
    // gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<NewFile> NewFile::Private(std::string* error) {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/kwini-XXXXXX";
    const int descriptor = MakeUnique(&name, error);
    if (descriptor < 0) return nullptr;
    return std::unique_ptr<NewFile>(new NewFile(name, "", descriptor));
}

std::unique_ptr<NewFile> NewFile::Beside(const std::string& target, std::string* error) {
    // The target's own folder keeps both names on one file system, which rename in Commit needs.
    std::string name = FolderOf(target) + "/.kwini-fix-XXXXXX";
    const int descriptor = MakeUnique(&name, error);
    if (descriptor < 0) return nullptr;
    // From here the object owns the file, so the failure return below closes and removes it.
    std::unique_ptr<NewFile> file(new NewFile(name, target, descriptor));
    struct stat status;
    // mkstemp left the mode at 0600, and fchmod ignores the umask, so a new target's mode has it
    // applied already.
    const mode_t mode = stat(target.c_str(), &status) == 0 ? status.st_mode & 07777 : NewFileMode();
    if (fchmod(descriptor, mode) != 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    return file;
}

// A private file is never marked placed, so it lasts as long as its object, even after Commit.
NewFile::~NewFile() {
    if (open_) close(static_cast<int>(handle_));
    if (!placed_) unlink(name_.c_str());
}

bool NewFile::Write(const char* data, std::size_t size, std::string* error) {
    while (size > 0) {
        const ssize_t written = write(static_cast<int>(handle_), data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            *error = std::strerror(errno);
            return false;
        }
        // write may take fewer bytes than asked; the loop goes on with the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool NewFile::Commit(std::string* error) {
    const int descriptor = static_cast<int>(handle_);
    // Cleared before close, whatever it returns: a second close in the destructor could hit a
    // descriptor reused since.
    open_ = false;
    // Without fsync a crash after the rename could leave an empty file in
    // the target's place.
    const bool synced = target_.empty() || fsync(descriptor) == 0;
    // Kept because close may overwrite errno.
    const int syncError = errno;
    // close stands first so that it runs even when the sync failed.
    if (close(descriptor) != 0 || !synced) {
        *error = std::strerror(synced ? errno : syncError);
        return false;
    }
    if (target_.empty()) return true;
    // rename swaps the target in one step; if it fails, the target is untouched and the destructor
    // removes the new file.
    if (std::rename(name_.c_str(), target_.c_str()) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    placed_ = true;
    return true;
}

}  // namespace kwini
