// SPDX-License-Identifier: MIT
#include "analysis/lookup_answer.h"

#include "query/copy_value.h"

#include <cstdint>

namespace kwini {

ValueRead ReadValue(const EditorView& view, std::size_t start) {
    ValueRead read;
    read.start = start;
    const char* value = view.text() + start;
    std::uint32_t required = 0;
    kwinifile::CopyValue(value, nullptr, 0, &required);
    read.length = required - 1;
    std::string buffer(required, '\0');
    kwinifile::CopyValue(value, &buffer[0], required, nullptr);
    // The copy overwrites each trailing space it removes with a NUL, so the
    // kept bytes are the ones it left as they stand in the text.
    read.kept = read.length;
    while (read.kept > 0 && buffer[read.kept - 1] != value[read.kept - 1]) --read.kept;
    read.value = buffer.c_str();
    return read;
}

LookupAnswer AnswerLookup(const EditorView& view, const std::string& section,
                          const std::string& key) {
    LookupAnswer answer;
    answer.location = kwinifile::LocateValue(view.text(), view.searchLength(), section.c_str(),
                                             key.c_str(), view.leadBytes());
    answer.found = answer.location.found();
    if (answer.found) static_cast<ValueRead&>(answer) = ReadValue(view, answer.location.value);
    return answer;
}

}  // namespace kwini
