// SPDX-License-Identifier: MIT
#include "why/why_command.h"

#include "analysis/explain_lookup.h"
#include "analysis/fix_hint.h"
#include "analysis/shown_text.h"
#include "report/json_text.h"

#include <cstdio>

namespace kwini {
namespace {

// "found: [S] K = "value"" or "not found: [S] K", then one indented line a
// reason; a reason that a command mends ends with "; fix with" and the
// command for file.
void PrintText(const std::string& file, const std::string& section, const std::string& key,
               const Explanation& e, std::FILE* out) {
    if (e.lookup.found) {
        std::fprintf(out, "found: [%s] %s = \"%s\"\n", Shown(section).c_str(), Shown(key).c_str(),
                     Shown(e.lookup.value).c_str());
        std::fprintf(out, "  %s holds the key, in section [%s] of %s\n", Line(e.keyLine).c_str(),
                     Shown(section).c_str(), Line(e.headerLine).c_str());
    } else {
        std::fprintf(out, "not found: [%s] %s\n", Shown(section).c_str(), Shown(key).c_str());
    }
    for (const Reason& r : e.reasons)
        std::fprintf(out, "  %s\n", WithFix(r.message, r, file).c_str());
}

// {"schema", "file", "section", "key", "found", "value", "header_line",
//  "key_line", "reasons": [{"code", "line", "message"}]}; absent lines and
//  the value of a key not found are null; a reason that a command mends has
//  "fix" too, as in lint.
void PrintJson(const std::string& file, const std::string& section, const std::string& key,
               const Explanation& e, std::FILE* out) {
    const std::string reasons =
        Array(e.reasons, [&file](const Reason& r) { return FindingObject(r, file); });
    PrintObject(file,
                Field("section", section) + "," + Field("key", key) + ",\"found\":" +
                    Bool(e.lookup.found) + "," +
                    (e.lookup.found ? Field("value", e.lookup.value) : "\"value\":null") +
                    ",\"header_line\":" + LineOrNull(e.headerLine) +
                    ",\"key_line\":" + LineOrNull(e.keyLine) + ",\"reasons\":" + reasons,
                out);
}

}  // namespace

int RunWhy(const Command& command, const EditorView& view, Progress* progress) {
    const Explanation e = ExplainLookup(view, command.section, command.key);
    progress->Done();
    if (command.json)
        PrintJson(command.file, command.section, command.key, e, stdout);
    else
        PrintText(command.file, command.section, command.key, e, stdout);
    return e.lookup.found ? 0 : 1;
}

}  // namespace kwini
