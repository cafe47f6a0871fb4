/* SPDX-License-Identifier: MIT */
// The one seam between kwini and the operating system.
//
// The build compiles exactly one implementation of everything declared here:
// apps/kwini/posix or apps/kwini/win32. No other file of kwini includes an
// OS header.
#ifndef KWINI_SYSTEM_H
#define KWINI_SYSTEM_H

#include "compare/profile_code_page.h"
#include "compare/profile_reading.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kwini {

// --- The process ---------------------------------------------------------

// Makes standard input, output and error pass bytes unchanged (no CR LF to
// LF or back), so that files read and values print exactly.
void UseBinaryStreams();

// True when standard error is a terminal that a person watches.
bool ErrorsGoToTerminal();

// A write to standard output that fails must reach kwini as an error it can
// report, not end the process unseen. POSIX: a write to a pipe nobody reads
// fails with EPIPE instead of killing the process with SIGPIPE at once, so
// that kwini's private files are removed first. Windows: such writes fail
// already.
void ReportFailedWrites();

// True when the failed write to standard output, whose errno is error,
// failed because its reader has gone (a closed pipe).
bool ReaderHasGone(int error);

// Ends kwini silently, as cat ends at a closed pipe: POSIX, by SIGPIPE;
// Windows, with status 141, the number a POSIX shell gives for that.
[[noreturn]] void EndAsCatWould();

// --- Files ---------------------------------------------------------------

// True when file is "-" or names a pipe or a FIFO: kwini reads its bytes
// once, itself. Opens nothing and so never waits.
bool IsStream(const std::string& file);

// Why a file did not open, in the operating system's words, for "kwini:
// cannot open FILE: ...": e.g. "No such file or directory", "Is a
// directory", or on Windows the system's message for the error that opening
// the file gives. Asked only after the library refused the file, which tells
// no reason. Never opens a FIFO or a device in a way that could wait.
std::string OpenFailureReason(const std::string& file);

// A file kwini writes whole before anyone reads it: a private copy of a
// stream for the library to open by name, or the new content of a file,
// written beside it and put in its place only once complete, so that an
// interrupted write loses nothing.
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

    // The file's name, as the library, the C runtime and the system's
    // profile functions open it (a full path for a private file).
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

// --- Text ----------------------------------------------------------------

// Puts bytes, read as text of the process's ANSI code page, into utf8 as
// UTF-8. False, with utf8 unchanged, when the bytes are no text of that code
// page, or where there is no ANSI code page (POSIX: text there is UTF-8).
bool AnsiToUtf8(const std::string& bytes, std::string* utf8);

// word as the platform's shell (POSIX: a POSIX shell; Windows: cmd.exe)
// reads it as one word unchanged in a command kwini suggests: itself when
// it stands so, else quoted.
std::string ShellWord(const std::string& word);

// --- The profile functions -----------------------------------------------

// The system's own profile functions asked about a file holding bytes: true
// once their answers went to answer, one by one in the order they list
// sections and keys; false, with no answer, where the system has none
// (POSIX). Throws std::runtime_error, before any answer, when they cannot be
// asked (no private copy of the file could be written).
bool AskSystemProfileFunctions(std::string_view bytes, const ProfileAnswerSink& answer);

// The process's ANSI code page as the profile functions use it, or nullptr
// where there is none (POSIX).
const ProfileCodePage* SystemProfileCodePage();

}  // namespace kwini

#endif
