// SPDX-License-Identifier: MIT
#include "report/text_report.h"

#include "analysis/shown_text.h"
#include "analysis/fix_hint.h"

namespace kwini {
namespace {

// A key with blanks at either end is quoted, so the blanks show.
std::string KeyName(const std::string& name) {
    // The test for empty comes first because front and back need at least one character. Blanks
    // inside a name do not count.
    const bool blankEnd = !name.empty() && (name.front() == ' ' || name.front() == '\t' ||
                                            name.back() == ' ' || name.back() == '\t');
    return blankEnd ? QuotedShown(name) : Shown(name);
}

// note follows the closing quote directly, so it brings its own leading spaces; an empty note adds
// nothing.
void PrintKey(const ResolvedKey& key, const char* note, std::FILE* out) {
    std::fprintf(out, "line %lu:   %s = \"%s\"%s\n", static_cast<unsigned long>(key.line), KeyName(key.name).c_str(),
                 Shown(key.value).c_str(), note);
}

// message, and the command that mends finding in file when there is one.
std::string WithFix(const std::string& message, const Reason& finding, const std::string& file) {
    const std::string fix = LintFix(finding, file);
    // An empty fix means that no command mends the finding, and the message then stands alone.
    return fix.empty() ? message : message + "; fix with " + fix;
}

}  // namespace

// The output never names file itself; it is passed on only so that LintFix can build a command for
// it.
void PrintExplanation(const std::string& file, const std::string& section,
                      const std::string& key, const Explanation& e, std::FILE* out) {
    if (e.lookup.found) {
        std::fprintf(out, "found: [%s] %s = \"%s\"\n", Shown(section).c_str(), Shown(key).c_str(),
                     Shown(e.lookup.value).c_str());
        std::fprintf(out, "  %s holds the key, in section [%s] of %s\n", Line(e.keyLine).c_str(),
                     Shown(section).c_str(), Line(e.headerLine).c_str());
    } else {
        std::fprintf(out, "not found: [%s] %s\n", Shown(section).c_str(), Shown(key).c_str());
    }
    // Reasons are printed after either outcome, so a key that was found can have some too.
    for (const Reason& r : e.reasons)
        std::fprintf(out, "  %s\n", WithFix(r.message, r, file).c_str());
}

void PrintFindings(const std::string& file, const std::vector<Reason>& findings, std::FILE* out) {
    for (const Reason& r : findings) {
        // The line number leads the output line already.
        std::string message = r.message;
        const std::string lead = Line(r.line) + ": ";
        // Only an exact match at the start is cut; a message shorter than lead compares unequal
        // and stays whole.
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

// Keys above the first header come first, then each section's header followed by its own keys, in
// the order resolution holds them.
void PrintResolution(const Resolution& resolution, std::FILE* out) {
    for (const ResolvedKey& key : resolution.beforeFirstHeader)
        PrintKey(key, "  (before the first header: never found)", out);
    for (const ResolvedSection& section : resolution.sections) {
        // Tested before first, since such a line has no name to print. Its keys are still listed
        // by the loop below.
        if (!section.named) {
            std::fprintf(out, "line %lu: [  (no \"]\": names no section, ends the one above)\n",
                         static_cast<unsigned long>(section.line));
        } else if (section.first) {
            std::fprintf(out, "line %lu: [%s]\n", static_cast<unsigned long>(section.line),
                         Shown(section.name).c_str());
        } else {
            std::fprintf(out, "line %lu: [%s]  (shadowed: only the header on line %lu is searched)\n",
                         static_cast<unsigned long>(section.line), Shown(section.name).c_str(),
                         static_cast<unsigned long>(section.firstLine));
        }
        for (const ResolvedKey& key : section.keys) {
            // A key that is found needs no note. Otherwise a foundLine other than 0 names the line
            // that answers in its place, and 0 means that no line does.
            if (key.found) {
                PrintKey(key, "", out);
            } else if (key.foundLine != 0) {
                const std::string note = "  (shadowed by " + Line(key.foundLine) + ")";
                PrintKey(key, note.c_str(), out);
            } else {
                PrintKey(key, "  (never found)", out);
            }
        }
    }
}

void PrintDifferences(const std::string& file, const std::vector<Difference>& differences,
                      std::FILE* out) {
    for (const Difference& d : differences) {
        // An unknown line, 0, shortens the lead from FILE:12 to FILE alone.
        const std::string where = d.line ? file + ":" + std::to_string(d.line) : file;
        // The quotes are part of this string and not of the format below, so a value that reads
        // none prints as "none" and stays distinct from the bare none of a key the library does
        // not find.
        const std::string library = d.found ? "\"" + Shown(d.kwinifile) + "\"" : std::string("none");
        std::fprintf(out, "%s: %s: [%s] %s: profile \"%s\", kwinifile %s; %s\n", where.c_str(),
                     d.reason.code.c_str(), Shown(d.section).c_str(), KeyName(d.key).c_str(),
                     Shown(d.profile).c_str(), library.c_str(), d.reason.message.c_str());
    }
}

}  // namespace kwini
