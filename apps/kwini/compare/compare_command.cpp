// SPDX-License-Identifier: MIT
#include "compare/compare_command.h"

#include "analysis/shown_text.h"
#include "compare/compare_file.h"
#include "report/json_text.h"

#include <cstdio>

namespace kwini {
namespace {

// One line a difference: "FILE:LINE: CODE: [S] K: profile "P", kwinifile
// "V"" (or "kwinifile none" when the library finds no value), then "; " and
// the reason's sentence.
void PrintText(const std::string& file, const std::vector<Difference>& differences,
               std::FILE* out) {
    for (const Difference& d : differences) {
        const std::string where = d.line ? file + ":" + std::to_string(d.line) : file;
        const std::string library = d.found ? "\"" + Shown(d.kwinifile) + "\"" : std::string("none");
        std::fprintf(out, "%s: %s: [%s] %s: profile \"%s\", kwinifile %s; %s\n", where.c_str(),
                     d.reason.code.c_str(), Shown(d.section).c_str(), KeyNameShown(d.key).c_str(),
                     Shown(d.profile).c_str(), library.c_str(), d.reason.message.c_str());
    }
}

// {"schema", "file", "differences": [{"section", "key", "line", "profile",
//  "kwinifile", "reason"}]}: "kwinifile" null when the library finds no
//  value, "line" null when it is not known, "reason" the code alone.
void PrintJson(const std::string& file, const std::vector<Difference>& differences,
               std::FILE* out) {
    const std::string array = Array(differences, [](const Difference& d) {
        return "{" + Field("section", d.section) + "," + Field("key", d.key) +
               ",\"line\":" + LineOrNull(d.line) + "," + Field("profile", d.profile) + "," +
               (d.found ? Field("kwinifile", d.kwinifile) : "\"kwinifile\":null") +
               ",\"reason\":" + Quoted(d.reason.code) + "}";
    });
    PrintObject(file, "\"differences\":" + array, out);
}

}  // namespace

int RunCompare(const Command& command, const EditorView& view, Progress* progress) {
    const std::string_view bytes = FileBytes(view);
    const ProfileReading reading = ReadAsProfile(bytes, AnsiProfileCodePage());
    const std::vector<Difference> differences =
        CompareWithProfile(view, reading, AskProfileFunctions(bytes, reading));
    progress->Done();
    (command.json ? PrintJson : PrintText)(command.file, differences, stdout);
    return differences.empty() ? 0 : 1;
}

}  // namespace kwini
