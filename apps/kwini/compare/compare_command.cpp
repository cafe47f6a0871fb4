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
void PrintText(const std::string& file, const Difference& d, std::FILE* out) {
    const std::string where = d.line ? file + ":" + std::to_string(d.line) : file;
    const std::string library = d.found ? "\"" + Shown(d.kwinifile) + "\"" : std::string("none");
    std::fprintf(out, "%s: %s: [%s] %s: profile \"%s\", kwinifile %s; %s\n", where.c_str(),
                 d.reason.code.c_str(), Shown(d.section).c_str(), KeyNameShown(d.key).c_str(),
                 Shown(d.profile).c_str(), library.c_str(), d.reason.message.c_str());
}

// {"section", "key", "line", "profile", "kwinifile", "reason"}: "kwinifile"
// null when the library finds no value, "line" null when it is not known,
// "reason" the code alone.
std::string Json(const Difference& d) {
    return "{" + Field("section", d.section) + "," + Field("key", d.key) +
           ",\"line\":" + LineOrNull(d.line) + "," + Field("profile", d.profile) + "," +
           (d.found ? Field("kwinifile", d.kwinifile) : "\"kwinifile\":null") +
           ",\"reason\":" + Quoted(d.reason.code) + "}";
}

// {"schema", "file", "differences": [...]} with the differences written as
// they come, so that none is kept: the object as PrintObject writes it.
class JsonOutput {
public:
    JsonOutput(const std::string& file, std::FILE* out) : file_(file), out_(out) {}
    void Add(const Difference& d) {
        const std::string lead = count_++ ? "," : Lead();
        std::fputs((lead + Json(d)).c_str(), out_);
    }
    void End() {
        if (count_ == 0) std::fputs(Lead().c_str(), out_);
        std::fputs("]}\n", out_);
    }

private:
    std::string Lead() const {
        return "{\"schema\":1," + Field("file", file_) + ",\"differences\":[";
    }

    const std::string& file_;
    std::FILE* out_;
    std::size_t count_ = 0;
};

}  // namespace

int RunCompare(const Command& command, const EditorView& view, Progress* progress) {
    const std::string_view bytes = FileBytes(view);
    const ProfileReading reading = ReadAsProfile(bytes, AnsiProfileCodePage());
    JsonOutput json(command.file, stdout);
    const std::size_t differences = CompareWithProfile(
        view, reading,
        [&](const ProfileAnswerSink& answer) { AskProfileFunctions(bytes, reading, answer); },
        [&](const Difference& d) {
            progress->Done();
            if (command.json)
                json.Add(d);
            else
                PrintText(command.file, d, stdout);
        });
    progress->Done();
    if (command.json) json.End();
    return differences == 0 ? 0 : 1;
}

}  // namespace kwini
