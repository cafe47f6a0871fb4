// SPDX-License-Identifier: MIT
#include "lint/lint_command.h"

#include "analysis/findings.h"
#include "analysis/fix_hint.h"
#include "analysis/shown_text.h"
#include "lint/lint_file.h"
#include "report/json_text.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace kwini {
namespace {

// How many lines of a grouped finding the text names.
constexpr std::size_t kLinesNamed = 5;

// "lines 3, 5, 8, 9 and 12" of the first of them, "and N more" after.
std::string FirstLines(const std::vector<std::size_t>& lines) {
    std::string named;
    const std::size_t shown = std::min(lines.size(), kLinesNamed);
    for (std::size_t i = 0; i < shown; ++i)
        named += (i == 0 ? "" : i + 1 == shown && shown == lines.size() ? " and " : ", ") +
                 std::to_string(lines[i]);
    if (lines.size() > shown) named += " and " + std::to_string(lines.size() - shown) + " more";
    return (lines.size() == 1 ? "line " : "lines ") + named;
}

void PrintLine(const std::string& file, const Reason& r, const std::string& message,
               std::FILE* out) {
    if (r.line == 0)
        std::fprintf(out, "%s: %s: %s\n", file.c_str(), r.code.c_str(), message.c_str());
    else
        std::fprintf(out, "%s:%lu: %s: %s\n", file.c_str(), static_cast<unsigned long>(r.line),
                     r.code.c_str(), message.c_str());
}

// One line a finding: "FILE:LINE: CODE: message", or "FILE: CODE: message"
// for the whole file; a finding that a command mends ends with "; fix with"
// and the command. In a file of mostly LF line ends, whose finding says so
// and how to mend it, the lone LFs are one line, at the first of them.
void PrintText(const std::string& file, const std::vector<Reason>& findings, std::FILE* out) {
    const bool mostlyLf = std::any_of(findings.begin(), findings.end(),
                                      [](const Reason& r) { return r.finding == Finding::MostlyLf; });
    std::vector<std::size_t> loneLf;
    for (const Reason& r : findings)
        if (mostlyLf && r.finding == Finding::LoneLf) loneLf.push_back(r.line);
    bool grouped = false;
    for (const Reason& r : findings) {
        if (!loneLf.empty() && r.finding == Finding::LoneLf) {
            if (!grouped)
                PrintLine(file, r,
                          std::to_string(loneLf.size()) +
                              " lines follow a lone LF and are part of the line above for the "
                              "library: " + FirstLines(loneLf),
                          out);
            grouped = true;
            continue;
        }
        // The line number leads the output line already.
        std::string message = r.message;
        const std::string lead = Line(r.line) + ": ";
        if (message.compare(0, lead.size(), lead) == 0) message.erase(0, lead.size());
        PrintLine(file, r, WithFix(message, r, file), out);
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
