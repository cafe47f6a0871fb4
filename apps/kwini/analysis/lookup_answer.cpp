// SPDX-License-Identifier: MIT
#include "analysis/lookup_answer.h"

#include "query/copy_value.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kwini {

ValueRead ReadValue(const EditorView& view, std::size_t start) {
    ValueRead read;
    read.start = static_cast<TextOffset>(start);
    const char* value = view.text() + start;
    std::uint32_t required = 0;
    kwinifile::CopyValue(value, nullptr, 0, &required);
    read.length = required - 1;
    // One buffer for every value of a pass, instead of one a value.
    thread_local std::string buffer;
    buffer.assign(required, '\0');
    kwinifile::CopyValue(value, &buffer[0], required, nullptr);
    // The copy overwrites each trailing space it removes with a NUL, so the
    // kept bytes are the ones it left as they stand in the text, and what
    // it hands out ends at the first NUL among them.
    read.kept = read.length;
    while (read.kept > 0 && buffer[read.kept - 1] != value[read.kept - 1]) --read.kept;
    read.value = std::string_view(value, std::strlen(buffer.c_str()));
    return read;
}

LookupAnswer AnswerLookup(const EditorView& view, const std::string& section,
                          const std::string& key) {
    LookupAnswer answer;
    answer.location = kwinifile::LocateValue(view.text(), view.searchLength(), section.c_str(),
                                             key.c_str(), view.leadBytes());
    answer.found = answer.location.found();
    if (!answer.found) return answer;
    answer.read = ReadValue(view, answer.location.value);
    answer.value = std::string(answer.read.value);
    return answer;
}

}  // namespace kwini
