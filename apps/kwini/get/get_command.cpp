// SPDX-License-Identifier: MIT
#include "get/get_command.h"

#include "analysis/input_file.h"
#include "analysis/not_found.h"
#include "get/answer_output.h"
#include "query/parse_decimal.h"
#include "system.h"

#include <string>

namespace kwini {

// Fills opened step by step: the name the library is to use, then the file opened under it. A
// failure is reported under command.file, the name the user gave, not under that of a private
// copy.
bool OpenForLibrary(const Command& command, OpenedFile* opened, std::FILE* err) {
    std::string error;
    if (!NameForLibrary(command.file, &opened->copy, &opened->name, &error)) {
        std::fprintf(err, "kwini: %s\n", error.c_str());
        return false;
    }
    opened->file = kwinifile::file::open(opened->name);
    if (!opened->file) ReportOpenFailure(command.file, err);
    return opened->file.has_value();
}

void ReportOpenFailure(const std::string& file, std::FILE* err) {
    std::fprintf(err, "kwini: cannot open %s: %s\n", file.c_str(), OpenFailureReason(file).c_str());
}

int AnswerGet(const Command& command, std::FILE* out, std::FILE* err) {
    OpenedFile opened;
    if (!OpenForLibrary(command, &opened, err)) return 2;
    // An empty value is still a value: the optional, not the text, tells found from not found, so
    // "K=" need not fall back to the default.
    const std::optional<std::string> value = opened.file->get(command.section, command.key);
    if (!value)
        std::fputs(KeyNotFoundNote(command.file, opened.name, command.section, command.key,
                                   command.hasDefault)
                       .c_str(),
                   err);
    // Points into value or command, both of which outlive the call to PrintAnswer.
    const std::string* shown = value ? &*value : command.hasDefault ? &command.defaultText : nullptr;
    PrintAnswer(command, value.has_value(), shown, false, out);
    return shown ? 0 : 1;
}

// Asks for the key both as a number and as text, since the pair tells the cases apart. A value
// "abc" gives 0 and a text without digits: a note goes to err, yet 0 is printed as found and the
// status is 0. No number but a text means a value too long, and neither means no key.
int AnswerInt(const Command& command, std::FILE* out, std::FILE* err) {
    OpenedFile opened;
    if (!OpenForLibrary(command, &opened, err)) return 2;
    const kwinifile::file& file = *opened.file;
    std::optional<std::int32_t> value = file.get_int(command.section, command.key);
    const std::optional<std::string> text = file.get(command.section, command.key);
    if (value && text && !kwinifile::ReadsDigits(text->c_str())) {
        std::fprintf(err, "kwini: the value of %s in [%s] is no number, which reads as 0\n",
                     command.key.c_str(), command.section.c_str());
    } else if (!value && text) {
        // A value of 32 bytes or more is there, but is no number the library reads.
        std::fprintf(err, "kwini: the value of %s in [%s] is 32 bytes or longer, no number\n",
                     command.key.c_str(), command.section.c_str());
    } else if (!value) {
        std::fputs(KeyNotFoundNote(command.file, opened.name, command.section, command.key,
                                   command.hasDefault)
                       .c_str(),
                   err);
    }
    // Taken before the default fills value, so with --json a default shows as "found":false beside
    // its number.
    const bool found = value.has_value();
    // The default was asked for, so giving it is the command's success, as
    // for `git config --default`, and a script under set -e goes on.
    if (!value && command.hasDefault) value = command.defaultValue;
    // Kept in a variable of its own because PrintAnswer takes a pointer; the empty text is never
    // passed on, as the pointer is then null.
    const std::string number = value ? std::to_string(*value) : "";
    PrintAnswer(command, found, value ? &number : nullptr, true, out);
    return value ? 0 : 1;
}

}  // namespace kwini
