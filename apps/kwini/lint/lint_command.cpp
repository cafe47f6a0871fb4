// SPDX-License-Identifier: MIT
#include "lint/lint_command.h"

#include "analysis/fix_hint.h"
#include "analysis/shown_text.h"
#include "lint/lint_file.h"
#include "report/json_text.h"

#include <cstdio>

namespace kwini {
namespace {

// One line a finding: "FILE:LINE: CODE: message", or "FILE: CODE: message"
// for the whole file; a finding that a command mends ends with "; fix with"
// and the command.
void PrintText(const std::string& file, const std::vector<Reason>& findings, std::FILE* out) {
    for (const Reason& r : findings) {
        // The line number leads the output line already.
        std::string message = r.message;
        const std::string lead = Line(r.line) + ": ";
        if (message.compare(0, lead.size(), lead) == 0) message.erase(0, lead.size());
        message = WithFix(message, r, file);
        if (r.line == 0)
            std::fprintf(out, "%s: %s: %s\n", file.c_str(), r.code.c_str(), message.c_str());
        else
            std::fprintf(out, "%s:%lu: %s: %s\n", file.c_str(),
                         static_cast<unsigned long>(r.line), r.code.c_str(),
                         message.c_str());
    }
}

// {"schema", "file", "findings": [{"code", "line", "message"}]}, a finding
// of the whole file with "line" null; a finding that a command mends has
// "fix" too, the command as the text prints it.
void PrintJson(const std::string& file, const std::vector<Reason>& findings, std::FILE* out) {
    const std::string array =
        Array(findings, [&file](const Reason& r) { return FindingObject(r, file); });
    PrintObject(file, "\"findings\":" + array, out);
}

}  // namespace

int RunLint(const Command& command, const EditorView& view, Progress* progress) {
    const std::vector<Reason> findings = LintFile(view);
    progress->Done();
    (command.json ? PrintJson : PrintText)(command.file, findings, stdout);
    return findings.empty() ? 0 : 1;
}

}  // namespace kwini
