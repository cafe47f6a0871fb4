// SPDX-License-Identifier: MIT
#include "get/get_command.h"

#include "analysis/explain_lookup.h"
#include "analysis/input_file.h"
#include "kwinifile.hpp"
#include "analysis/fix_hint.h"
#include "open_failure.h"
#include "platform/platform.h"

#include <memory>
#include <optional>

namespace kwini {
namespace {

// The file as the library opened it: under name, which for a stream is a
// private copy, kept until the answer is given so that a key not found
// can be explained from the same bytes.
struct OpenedFile {
    std::unique_ptr<NewFile> copy;
    std::string name;
    std::optional<kwinifile::file> file;
};

bool Open(const Command& command, OpenedFile* opened, std::FILE* err) {
    std::string error;
    if (!NameForLibrary(command.file, &opened->copy, &opened->name, &error)) {
        std::fprintf(err, "kwini: %s\n", error.c_str());
        return false;
    }
    opened->file = kwinifile::file::open(opened->name);
    if (!opened->file) ReportOpenFailure(command.file, err);
    return opened->file.has_value();
}

// What keeps the key from being found when it is the whole file's doing,
// with its fix; empty when it is not, or the file cannot be read again.
std::string FileWideCauseOf(const Command& command, const OpenedFile& opened, bool everyKey) {
    kwinifile::IniText framed;
    std::size_t size = 0;
    std::string reason;
    if (!ReadFileFramed(opened.name, &framed, &size, &reason)) return "";
    const EditorView view(std::move(framed), size, kwinifile::platform::AnsiLeadBytes());
    const Explanation e = ExplainLookup(view, command.section, command.key);
    const Reason* cause = FileWideCause(e, everyKey);
    if (cause == nullptr) return "";
    const std::string fix = LintFix(*cause, command.file);
    return cause->message + (fix.empty() ? "" : "; fix with " + fix);
}

void NotFound(const Command& command, const OpenedFile& opened, std::FILE* err) {
    const std::string cause = FileWideCauseOf(command, opened, false);
    std::fprintf(err, "kwini: no key %s in section [%s] of %s%s\n", command.key.c_str(),
                 command.section.c_str(), command.file.c_str(),
                 cause.empty() ? " (kwini why tells why)" : (": " + cause).c_str());
}

// As the library reads a number: after white space and one sign, a digit.
bool ReadsAsNumber(const std::string& value) {
    std::size_t at = 0;
    while (at < value.size() && (value[at] == ' ' || (value[at] >= 0x09 && value[at] <= 0x0D))) ++at;
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) ++at;
    return at < value.size() && value[at] >= '0' && value[at] <= '9';
}

}  // namespace

void ReportOpenFailure(const std::string& file, std::FILE* err) {
    std::fprintf(err, "kwini: cannot open %s: %s\n", file.c_str(), OpenFailureReason(file).c_str());
}

int AnswerGet(const Command& command, std::FILE* out, std::FILE* err) {
    OpenedFile opened;
    if (!Open(command, &opened, err)) return 2;
    const std::optional<std::string> value = opened.file->get(command.section, command.key);
    if (!value) {
        NotFound(command, opened, err);
        return 1;
    }
    std::fwrite(value->data(), 1, value->size(), out);
    std::fputc('\n', out);
    return 0;
}

int AnswerInt(const Command& command, std::FILE* out, std::FILE* err) {
    OpenedFile opened;
    if (!Open(command, &opened, err)) return 2;
    const kwinifile::file& file = *opened.file;
    const std::optional<std::int32_t> value = file.get_int(command.section, command.key);
    if (value) {
        const std::optional<std::string> text = file.get(command.section, command.key);
        if (text && !ReadsAsNumber(*text))
            std::fprintf(err, "kwini: the value of %s in [%s] is no number, which reads as 0\n",
                         command.key.c_str(), command.section.c_str());
        std::fprintf(out, "%ld\n", static_cast<long>(*value));
        return 0;
    }
    // A value of 32 bytes or more is there, but is no number the library reads.
    if (file.get(command.section, command.key)) {
        std::fprintf(err, "kwini: the value of %s in [%s] is 32 bytes or longer, no number\n",
                     command.key.c_str(), command.section.c_str());
    } else if (!command.hasDefault) {
        NotFound(command, opened, err);
    } else {
        const std::string cause = FileWideCauseOf(command, opened, true);
        if (!cause.empty())
            std::fprintf(err, "kwini: %s: no key is found, so the default is printed: %s\n",
                         command.file.c_str(), cause.c_str());
    }
    // The default was asked for, so giving it is the command's success, as
    // for `git config --default`, and a script under set -e goes on.
    if (command.hasDefault) {
        std::fprintf(out, "%ld\n", static_cast<long>(command.defaultValue));
        return 0;
    }
    return 1;
}

}  // namespace kwini
