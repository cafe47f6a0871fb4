// SPDX-License-Identifier: MIT
#include "fix/fix_command.h"

#include "fix/line_end_fix.h"
#include "analysis/input_file.h"
#include "system.h"
#include "system.h"

#include <memory>
#include <string>

namespace kwini {
namespace {

// Gives back 2, the exit status of a failed fix, so that a check in RunFix can print its one line
// and return in a single statement.
int Fail(std::FILE* err, const std::string& what, const std::string& file,
         const std::string& reason) {
    std::fprintf(err, "kwini: cannot %s %s: %s\n", what.c_str(), file.c_str(), reason.c_str());
    return 2;
}

}  // namespace

int RunFix(const Command& command, std::FILE* out, std::FILE* err) {
    if (command.inPlace && IsStream(command.file))
        return Fail(err, "fix", command.file, "--in-place needs a file on disk, not a stream");
    // Closed before the new file takes its place: Windows replaces no file
    // that is open.
    auto input = std::make_unique<Input>(command.file);
    if (!input->stream()) return Fail(err, "open", command.file, OpenFailureReason(command.file));

    // An empty target means no new file: written stays null and sink sends the bytes to out
    // instead.
    const std::string& target = command.inPlace ? command.file : command.output;
    std::string reason;
    std::unique_ptr<NewFile> written;
    if (!target.empty() && !(written = NewFile::Beside(target, &reason)))
        return Fail(err, "write", target, reason);

    LineEndFix fix;
    std::string fixed;
    bool sunk = true;  // false: a write failed, and reason says why
    // Empties fixed after each write, so it holds no more than one piece's output. The result
    // stops ReadEach when false and stays in sunk for the checks after the loop.
    const auto sink = [&]() {
        if (written) sunk = written->Write(fixed.data(), fixed.size(), &reason);
        else sunk = std::fwrite(fixed.data(), 1, fixed.size(), out) == fixed.size();
        fixed.clear();
        return sunk;
    };
    const bool read = input->ReadEach(
        [&](const char* data, std::size_t size) {
            fix.Take(std::string_view(data, size), &fixed);
            // Nothing of a refused file is written, and a closed output
            // wants no more.
            return fix.refusal() == LineEndFix::Refusal::None && sink();
        },
        &reason);
    if (fix.refusal() == LineEndFix::Refusal::None && read && sunk) {
        fix.Finish(&fixed);
        // A file shorter than six bytes is first judged inside Finish, so the refusal has to be
        // asked again before anything goes out.
        if (fix.refusal() == LineEndFix::Refusal::None) sink();
    }
    input.reset();
    // ReadEach returns false for a refusal, a failed write and a failed read alike, so the order
    // of these checks picks the message: the input is blamed only when neither of the others
    // happened.
    if (fix.refusal() != LineEndFix::Refusal::None)
        return Fail(err, "fix", command.file, RefusalReason(fix.refusal()));
    if (!sunk) return written ? Fail(err, "write", target, reason) : 0;
    if (!read) return Fail(err, "read", command.file, reason);
    // Reached only when the whole input was read, converted and written; an earlier return leaves
    // the new file uncommitted.
    if (written && !written->Commit(&reason)) return Fail(err, "write", target, reason);
    return 0;
}

}  // namespace kwini
