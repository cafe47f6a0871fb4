// SPDX-License-Identifier: MIT
#include "get/get_command.h"

#include "analysis/input_file.h"
#include "analysis/not_found.h"
#include "kwinifile.hpp"
#include "query/parse_decimal.h"
#include "system.h"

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

}  // namespace

void ReportOpenFailure(const std::string& file, std::FILE* err) {
    std::fprintf(err, "kwini: cannot open %s: %s\n", file.c_str(), OpenFailureReason(file).c_str());
}

int AnswerGet(const Command& command, std::FILE* out, std::FILE* err) {
    OpenedFile opened;
    if (!Open(command, &opened, err)) return 2;
    const std::optional<std::string> value = opened.file->get(command.section, command.key);
    if (!value) {
        std::fputs(NotFoundMessage(command.file, opened.name, command.section, command.key).c_str(),
                   err);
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
        if (text && !kwinifile::ReadsDigits(text->c_str()))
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
        std::fputs(NotFoundMessage(command.file, opened.name, command.section, command.key).c_str(),
                   err);
    } else {
        std::fputs(DefaultPrintedMessage(command.file, opened.name).c_str(), err);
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
