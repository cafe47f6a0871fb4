// SPDX-License-Identifier: MIT
#include "analysis/not_found.h"

#include "analysis/findings.h"
#include "analysis/fix_hint.h"
#include "analysis/input_file.h"
#include "analysis/line_view.h"
#include "analysis/reading_gaps.h"
#include "analysis/shown_text.h"

#include <optional>
#include <vector>

namespace kwini {
namespace {

// The byte-order mark before line 1, told of that line, when the line is a
// header of section as written, which the library then never finds.
std::optional<Reason> MarkHidingHeader(const EditorView& view, const std::string& section) {
    if (view.Find(0, "\r\n[" + section + "]") != kNotFound) return std::nullopt;
    const LineView line = ViewLine(PersonLineBytes(view, 1));
    if (line.kind != LineView::Kind::Header || !line.closed || line.name != section ||
        line.blanksInside || line.indented)
        return std::nullopt;
    std::optional<Reason> mark = HiddenLineStart(view, 1);
    if (!mark) return std::nullopt;
    return Through(1, "holds " + HeaderShown(section), std::move(*mark));
}

// What keeps a key of section from being found when it is the whole file's
// doing: UTF-16, a byte-order mark that hides the section's header, LF-only
// or CR-only line ends, or mostly LF ones; in that order. everyKey: only a
// cause that hides every key (neither a mark nor mostly LF line ends).
std::optional<Reason> FileWideCause(const EditorView& view, const std::string& section,
                                    bool everyKey) {
    const std::vector<Reason> reasons = FileReasons(view);
    if (!reasons.empty() && reasons.front().finding == Finding::Utf16) return reasons.front();
    if (!everyKey) {
        if (std::optional<Reason> mark = MarkHidingHeader(view, section)) return mark;
    }
    for (const Reason& r : reasons) {
        if (r.finding == Finding::LfLineEnds || r.finding == Finding::CrLineEnds ||
            (r.finding == Finding::MostlyLf && !everyKey))
            return r;
    }
    return std::nullopt;
}

// The cause and its fix, or empty when there is none or the bytes cannot
// be read.
std::string CauseWithFix(const std::string& file, const std::string& bytes,
                         const std::string& section, bool everyKey) {
    std::string unread;
    const std::unique_ptr<EditorView> view = ReadFileView(bytes, &unread);
    if (!view) return "";
    const std::optional<Reason> cause = FileWideCause(*view, section, everyKey);
    if (!cause) return "";
    return WithFix(cause->message, *cause, file);
}

}  // namespace

std::string KeyNotFoundNote(const std::string& file, const std::string& bytes,
                            const std::string& section, const std::string& key,
                            bool defaultPrinted) {
    const std::string cause = CauseWithFix(file, bytes, section, defaultPrinted);
    if (defaultPrinted)
        return cause.empty() ? ""
                             : "kwini: " + file + ": no key is found, so the default is printed: " +
                                   cause + "\n";
    return "kwini: no key " + key + " in section [" + section + "] of " + file +
           (cause.empty() ? " (kwini why tells why)" : ": " + cause) + "\n";
}

}  // namespace kwini
