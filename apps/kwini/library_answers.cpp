// SPDX-License-Identifier: MIT
#include "library_answers.h"

#include "kwinifile.hpp"
#include "open_failure.h"

#include <optional>

namespace kwini {
namespace {

void NotFound(const Command& command, std::FILE* err) {
    std::fprintf(err, "kwini: no key %s in section [%s] of %s (kwini why tells why)\n",
                 command.key.c_str(), command.section.c_str(), command.file.c_str());
}

std::optional<kwinifile::file> Open(const Command& command, std::FILE* err) {
    std::optional<kwinifile::file> file = kwinifile::file::open(command.file);
    if (!file) ReportOpenFailure(command.file, err);
    return file;
}

}  // namespace

void ReportOpenFailure(const std::string& file, std::FILE* err) {
    std::fprintf(err, "kwini: cannot open %s: %s\n", file.c_str(), OpenFailureReason(file).c_str());
}

int AnswerGet(const Command& command, std::FILE* out, std::FILE* err) {
    const std::optional<kwinifile::file> file = Open(command, err);
    if (!file) return 2;
    const std::optional<std::string> value = file->get(command.section, command.key);
    if (!value) {
        NotFound(command, err);
        return 1;
    }
    std::fwrite(value->data(), 1, value->size(), out);
    std::fputc('\n', out);
    return 0;
}

int AnswerInt(const Command& command, std::FILE* out, std::FILE* err) {
    const std::optional<kwinifile::file> file = Open(command, err);
    if (!file) return 2;
    const std::optional<std::int32_t> value = file->get_int(command.section, command.key);
    if (value) {
        std::fprintf(out, "%ld\n", static_cast<long>(*value));
        return 0;
    }
    // A value of 32 bytes or more is there, but is no number the library reads.
    if (file->get(command.section, command.key))
        std::fprintf(err, "kwini: the value of %s in [%s] is 32 bytes or longer, no number\n",
                     command.key.c_str(), command.section.c_str());
    else if (!command.hasDefault)
        NotFound(command, err);
    // The default was asked for, so giving it is the command's success, as
    // for `git config --default`, and a script under set -e goes on.
    if (command.hasDefault) {
        std::fprintf(out, "%ld\n", static_cast<long>(command.defaultValue));
        return 0;
    }
    return 1;
}

}  // namespace kwini
