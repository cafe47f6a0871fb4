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
        named += (i == 0                                    ? ""
                  : i + 1 == shown && shown == lines.size() ? " and "
                                                            : ", ") +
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

// Prints the findings as lint tells them, keeping none: one line a finding,
// "FILE:LINE: CODE: message", or "FILE: CODE: message" for the whole file; a
// finding that a command mends ends with "; fix with" and the command. In a
// file of mostly LF line ends, whose finding says so and how to mend it (and
// comes first, with the file's), the lone LFs are one line, at the first of
// them, which names their count: from that first one on, what follows is kept
// until the end, the lone LFs as their line numbers alone.
//
// As JSON: {"schema", "file", "findings": [{"code", "line", "message"}]}, a
// finding of the whole file with "line" null; a finding that a command mends
// has "fix" too, the command as the text prints it.
class LintOutput {
public:
    LintOutput(const Command& command, Progress* progress, std::FILE* out)
        : file_(command.file), json_(command.json), progress_(progress), out_(out) {}

    void Take(Reason r) {
        ++count_;
        if (json_) {
            Begin();
            std::fputs(((count_ == 1 ? "" : ",") + FindingObject(r, file_)).c_str(), out_);
            return;
        }
        mostlyLf_ = mostlyLf_ || r.finding == Finding::MostlyLf;
        if (mostlyLf_ && r.finding == Finding::LoneLf) {
            if (loneLf_.empty()) firstLoneLf_ = r;
            loneLf_.push_back(r.line);
        } else if (!loneLf_.empty()) {
            after_.push_back(std::move(r));
        } else {
            Print(r);
        }
    }

    // Ends the output; returns how many findings it told.
    std::size_t Finish() {
        if (json_) {
            Begin();
            std::fputs("]}\n", out_);
        } else if (!loneLf_.empty()) {
            PrintLine(file_, firstLoneLf_,
                      std::to_string(loneLf_.size()) +
                          " lines follow a lone LF and are part of the line above for the "
                          "library: " +
                          FirstLines(loneLf_),
                      out_);
            for (const Reason& r : after_) Print(r);
        }
        return count_;
    }

private:
    // The JSON's lead, once, and the progress shown cleared before it.
    void Begin() {
        if (begun_) return;
        begun_ = true;
        progress_->Done();
        std::fputs(("{\"schema\":1," + Field("file", file_) + ",\"findings\":[").c_str(), out_);
    }

    void Print(const Reason& r) {
        progress_->Done();
        // The line number leads the output line already.
        std::string message = r.message;
        const std::string lead = Line(r.line) + ": ";
        if (message.compare(0, lead.size(), lead) == 0) message.erase(0, lead.size());
        PrintLine(file_, r, WithFix(message, r, file_), out_);
    }

    const std::string& file_;
    const bool json_;
    Progress* const progress_;
    std::FILE* const out_;
    std::size_t count_ = 0;
    bool begun_ = false;
    bool mostlyLf_ = false;
    Reason firstLoneLf_{};
    std::vector<std::size_t> loneLf_;
    std::vector<Reason> after_;
};

}  // namespace

int RunLint(const Command& command, const EditorView& view, Progress* progress) {
    LintOutput output(command, progress, stdout);
    LintFile(view, [&output](Reason r) { output.Take(std::move(r)); });
    return output.Finish() == 0 ? 0 : 1;
}

}  // namespace kwini
