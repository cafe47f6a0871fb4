// SPDX-License-Identifier: MIT
#include "get/answer_output.h"

#include "report/json_text.h"

namespace kwini {

// A null value prints nothing as text but still gives a whole object with --json. With number set,
// the text goes in without quotes, so it must already be a valid JSON number, as std::to_string
// writes it.
void PrintAnswer(const Command& command, bool found, const std::string* value, bool number,
                 std::FILE* out) {
    if (!command.json) {
        if (value == nullptr) return;
        std::fwrite(value->data(), 1, value->size(), out);
        std::fputc(command.nulEnded ? '\0' : '\n', out);
        return;
    }
    const std::string field = value == nullptr ? "\"value\":null"
                              : number         ? "\"value\":" + *value
                                               : Field("value", *value);
    PrintObject(command.file,
                Field("section", command.section) + "," + Field("key", command.key) +
                    ",\"found\":" + Bool(found) + "," + field,
                out);
}

}  // namespace kwini
