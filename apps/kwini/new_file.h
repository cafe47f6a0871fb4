/* SPDX-License-Identifier: MIT */
// A file kwini writes whole before anyone reads it, one implementation per
// platform (posix, win32): a private copy of a stream for the library to
// open by name, or the new content of a file, written beside it and put in
// its place only once complete, so that an interrupted write loses nothing.
#ifndef KWINI_NEW_FILE_H
#define KWINI_NEW_FILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kwini {

class NewFile {
public:
    // A new file in the folder for temporary files that only this user may
    // read (POSIX: mode 0600), made under a name no other file has. nullptr,
    // with the system's reason in *error, when it cannot be made.
    static std::unique_ptr<NewFile> Private(std::string* error);

    // A new file in the folder of target, made as Private makes one, that
    // Commit puts in target's place: with target's mode (its attributes on
    // Windows) when target exists, else a new file's.
    static std::unique_ptr<NewFile> Beside(const std::string& target, std::string* error);

    // Removes the file unless Commit put it in target's place.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // The file's name, as the library and the C runtime open it.
    const std::string& name() const { return name_; }

    // Writes all of data; false with the system's reason on a failure.
    bool Write(const char* data, std::size_t size, std::string* error);

    // Ends the writing: the data reach the disk and the file closes, and a
    // file made by Beside takes its target's place. False with the reason
    // when any of it fails; the target is then as it was.
    bool Commit(std::string* error);

private:
    NewFile(std::string name, std::string target, std::intptr_t handle)
        : name_(std::move(name)), target_(std::move(target)), handle_(handle) {}

    std::string name_;
    std::string target_;    // empty for a private file
    std::intptr_t handle_;  // the open file: a descriptor, or a HANDLE
    bool open_ = true;
    bool placed_ = false;  // Commit put it in target's place
};

}  // namespace kwini

#endif
