// SPDX-License-Identifier: MIT
// kwini: reads INI files with the kwinifile library and explains what it
// reads. get and int answer through the library's exports; why, lint,
// dump and compare run the library's own framing, search and copy on the file's bytes,
// so that they can say where and why.
#include "analysis/input_file.h"
#include "command_line.h"
#include "compare/compare_command.h"
#include "dump/dump_command.h"
#include "fix/fix_command.h"
#include "get/get_command.h"
#include "kwinifile.hpp"
#include "lint/lint_command.h"
#include "list/list_command.h"
#include "progress.h"
#include "system.h"
#include "why/why_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The view of command.file, or nullptr with one line on stderr.
std::unique_ptr<kwini::EditorView> ReadView(const kwini::Command& command,
                                            kwini::Progress* progress) {
    // What the library cannot open has nothing to explain; asking it first
    // also keeps kwini from reading what it refuses (a directory, a device).
    // A stream it never opens: kwini reads that itself.
    if (!kwini::IsStream(command.file) && !kwinifile::file::open(command.file)) {
        kwini::ReportOpenFailure(command.file, stderr);
        return nullptr;
    }
    std::string reason;
    progress->Stage("reading");
    std::unique_ptr<kwini::EditorView> view = kwini::ReadFileView(
        command.file, &reason, [progress] { progress->Stage("finding its lines"); });
    if (!view)
        std::fprintf(stderr, "kwini: cannot read %s: %s\n", command.file.c_str(), reason.c_str());
    return view;
}

// The size of a file on disk, 0 for a stream or when it is not known.
std::uint64_t SizeOf(const std::string& file) {
    std::error_code unknown;
    const std::uintmax_t size = kwini::IsStream(file) ? 0 : std::filesystem::file_size(file, unknown);
    return unknown ? 0 : size;
}

// why, lint, dump and compare: the file read whole, then the command.
int Analyse(const kwini::Command& command) {
    kwini::Progress progress(command.file, SizeOf(command.file));
    const std::unique_ptr<kwini::EditorView> view = ReadView(command, &progress);
    if (!view) return 2;
    progress.Stage(command.verb == kwini::Verb::Lint ? "checking every line"
                                                     : command.verb == kwini::Verb::Dump
                                                           ? "resolving every key"
                                                           : "explaining");
    switch (command.verb) {
        case kwini::Verb::Why: return kwini::RunWhy(command, *view, &progress);
        case kwini::Verb::Lint: return kwini::RunLint(command, *view, &progress);
        case kwini::Verb::Compare: return kwini::RunCompare(command, *view, &progress);
        default: return kwini::RunDump(command, *view, &progress);
    }
}

// Carries out command, writing to standard output and standard error;
// returns the exit status, before the output is known to have arrived.
int Run(const kwini::Command& command) {
    if (command.help) {
        std::fputs(kwini::UsageText(command), stdout);
        return 0;
    }
    if (command.version) {
        std::fputs(kwini::VersionText(), stdout);
        return 0;
    }
    if (!command.error.empty()) {
        std::fprintf(stderr, "kwini: %s (kwini --help tells more)\n", command.error.c_str());
        return 2;
    }
    try {
        switch (command.verb) {
            case kwini::Verb::Get: return kwini::AnswerGet(command, stdout, stderr);
            case kwini::Verb::Int: return kwini::AnswerInt(command, stdout, stderr);
            case kwini::Verb::Fix: return kwini::RunFix(command, stdout, stderr);
            case kwini::Verb::List: return kwini::ListNames(command, stdout, stderr);
            default: return Analyse(command);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kwini: %s\n", e.what());
        return 2;
    }
}

// Output that did not arrive (a full disk) is a failure of the command,
// whatever it found: a script must not take half an answer. A reader that
// stopped reading (head) wanted no more, and is no one to tell.
int AfterOutput(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno;
    if (kwini::ReaderHasGone(error)) kwini::EndAsCatWould();
    std::fprintf(stderr, "kwini: cannot write to standard output%s%s\n", error ? ": " : "",
                 error ? std::strerror(error) : "");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kwini::UseBinaryStreams();
    kwini::ReportFailedWrites();
    return AfterOutput(Run(kwini::ParseCommandLine(argc, argv)));
}
