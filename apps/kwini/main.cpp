// SPDX-License-Identifier: MIT
// kwini: reads INI files with the kwinifile library and explains what it
// reads. get and int answer through the library's exports; why, lint,
// dump and compare run the library's own framing, search and copy on the file's bytes,
// so that they can say where and why.
#include "analysis/explain_lookup.h"
#include "lint/lint_file.h"
#include "analysis/resolve_file.h"
#include "command_line.h"
#include "compare/compare_file.h"
#include "compare/profile_answers.h"
#include "fix/fix_command.h"
#include "analysis/input_file.h"
#include "kwinifile.hpp"
#include "report/json_report.h"
#include "get/get_command.h"
#include "platform/platform.h"
#include "process.h"
#include "progress.h"
#include "report/text_report.h"
#include "write_failure.h"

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
    kwinifile::IniText framed;
    std::size_t size = 0;
    std::string reason;
    progress->Stage("reading");
    if (!kwini::ReadFileFramed(command.file, &framed, &size, &reason)) {
        std::fprintf(stderr, "kwini: cannot read %s: %s\n", command.file.c_str(), reason.c_str());
        return nullptr;
    }
    progress->Stage("finding its lines");
    return std::make_unique<kwini::EditorView>(std::move(framed), size,
                                               kwinifile::platform::AnsiLeadBytes());
}

// The size of a file on disk, 0 for a stream or when it is not known.
std::uint64_t SizeOf(const std::string& file) {
    std::error_code unknown;
    const std::uintmax_t size = kwini::IsStream(file) ? 0 : std::filesystem::file_size(file, unknown);
    return unknown ? 0 : size;
}

int Analyse(const kwini::Command& command) {
    kwini::Progress progress(command.file, SizeOf(command.file));
    const std::unique_ptr<kwini::EditorView> view = ReadView(command, &progress);
    if (!view) return 2;
    const kwini::EditorView& text = *view;
    progress.Stage(command.verb == kwini::Verb::Lint ? "checking every line"
                                                     : command.verb == kwini::Verb::Dump
                                                           ? "resolving every key"
                                                           : "explaining");
    switch (command.verb) {
        case kwini::Verb::Why: {
            const kwini::Explanation e = kwini::ExplainLookup(text, command.section, command.key);
            progress.Done();
            if (command.json)
                kwini::PrintExplanationJson(command.file, command.section, command.key, e, stdout);
            else
                kwini::PrintExplanation(command.file, command.section, command.key, e, stdout);
            return e.lookup.found ? 0 : 1;
        }
        case kwini::Verb::Lint: {
            const std::vector<kwini::Reason> findings = kwini::LintFile(text);
            progress.Done();
            if (command.json)
                kwini::PrintFindingsJson(command.file, findings, stdout);
            else
                kwini::PrintFindings(command.file, findings, stdout);
            return findings.empty() ? 0 : 1;
        }
        case kwini::Verb::Compare: {
            const std::string_view bytes = kwini::FileBytes(text);
            const std::vector<kwini::Difference> differences = kwini::CompareWithProfile(
                text, kwini::ReadAsProfile(bytes, kwini::AnsiProfileCodePage()),
                kwini::AskProfileFunctions(bytes));
            progress.Done();
            if (command.json)
                kwini::PrintDifferencesJson(command.file, differences, stdout);
            else
                kwini::PrintDifferences(command.file, differences, stdout);
            return differences.empty() ? 0 : 1;
        }
        default: {
            const kwini::Resolution resolution = kwini::ResolveFile(text);
            progress.Done();
            if (command.json)
                kwini::PrintResolutionJson(command.file, resolution, stdout);
            else
                kwini::PrintResolution(resolution, stdout);
            return 0;
        }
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
