// SPDX-License-Identifier: MIT
#include "dump/dump_command.h"

#include "analysis/resolve_file.h"
#include "analysis/shown_text.h"
#include "report/json_text.h"

#include <cstdio>

namespace kwini {
namespace {

// The line numbers of the lines after CR LFs asked in text order, as dump
// prints them: a step forward from the last one instead of a search.
class LinesInOrder {
public:
    explicit LinesInOrder(const EditorView& view) : view_(view) {}
    std::size_t After(TextOffset crLf) {
        known_ = view_.LineNumberAt(static_cast<std::size_t>(crLf) + 2, known_);
        return known_;
    }

private:
    const EditorView& view_;
    std::size_t known_ = 1;
};

// Where a lookup of each key of a section lands: under the header searched
// for it, nowhere under one that names nothing (or before the first).
class Landings {
public:
    Landings(const EditorView& view, const Resolution& resolution)
        : view_(view), resolution_(resolution) {}
    // The keys that follow are header's.
    void Below(const ResolvedSection& header) {
        searched_ = resolution_.Named(header) ? &resolution_.Searched(view_, header) : nullptr;
    }
    // The key line a lookup of key's name lands on, or nullptr.
    const ResolvedKey* Of(const ResolvedKey& key) const {
        if (resolution_.Found(key)) return &key;
        return searched_ == nullptr ? nullptr
                                    : resolution_.Landing(view_, *searched_, KeyName(view_, key));
    }

private:
    const EditorView& view_;
    const Resolution& resolution_;
    const ResolvedSection* searched_ = nullptr;
};

// The line of landing, a lookup's instead of key's own, 0 for nowhere and
// for key's own.
std::size_t ShadowingLine(const EditorView& view, const ResolvedKey& key,
                          const ResolvedKey* landing) {
    return landing == nullptr || landing == &key ? 0 : LineAfter(view, landing->crLf);
}

// The line of the header searched instead of header, 0 for header itself
// and for a header that names nothing.
std::size_t FirstLine(const EditorView& view, const Resolution& resolution,
                      const ResolvedSection& header) {
    return header.first || !resolution.Named(header)
               ? 0
               : LineAfter(view, resolution.Searched(view, header).crLf);
}

void PrintKey(const EditorView& view, const ResolvedKey& key, std::size_t line, const char* note,
              std::FILE* out) {
    std::fprintf(out, "line %lu:   %s = \"", static_cast<unsigned long>(line),
                 KeyNameShown(KeyName(view, key)).c_str());
    PutShown(KeyValue(view, key), out);
    std::fprintf(out, "\"%s\n", note);
}

// One line a header or key line: "line N: [S]" or "line N:   K = "value"",
// with what shadows it in parentheses.
void PrintText(const EditorView& view, const Resolution& resolution, std::FILE* out) {
    LinesInOrder lines(view);
    Landings landings(view, resolution);
    for (const ResolvedKey& key : resolution.KeysBeforeFirstHeader())
        PrintKey(view, key, lines.After(key.crLf), "  (before the first header: never found)", out);
    for (const ResolvedSection& section : resolution.sections) {
        const unsigned long line = static_cast<unsigned long>(lines.After(section.crLf));
        if (!resolution.Named(section)) {
            std::fprintf(out, "line %lu: [  (no \"]\": names no section, ends the one above)\n",
                         line);
        } else if (section.first) {
            std::fprintf(out, "line %lu: [%s]\n", line, Shown(SectionName(view, section)).c_str());
        } else {
            std::fprintf(out,
                         "line %lu: [%s]  (shadowed: only the header on line %lu is searched)\n",
                         line, Shown(SectionName(view, section)).c_str(),
                         static_cast<unsigned long>(FirstLine(view, resolution, section)));
        }
        landings.Below(section);
        for (const ResolvedKey& key : resolution.KeysOf(section)) {
            const std::size_t keyLine = lines.After(key.crLf);
            const ResolvedKey* landing = landings.Of(key);
            if (landing == &key) {
                PrintKey(view, key, keyLine, "", out);
            } else if (const std::size_t shadowing = ShadowingLine(view, key, landing)) {
                const std::string note = "  (shadowed by " + Line(shadowing) + ")";
                PrintKey(view, key, keyLine, note.c_str(), out);
            } else {
                PrintKey(view, key, keyLine, "  (never found)", out);
            }
        }
    }
}

// {"line", "key", "value", "found", "found_line"} of key, on line, where a
// lookup of its name lands on landing, to out.
void PutKeyObject(const EditorView& view, const ResolvedKey& key, std::size_t line,
                  const ResolvedKey* landing, std::FILE* out) {
    std::fputs(("{\"line\":" + std::to_string(line) + "," + Field("key", KeyName(view, key)) + ",")
                   .c_str(),
               out);
    PutField("value", KeyValue(view, key), out);
    std::fputs((",\"found\":" + Bool(landing == &key) +
                ",\"found_line\":" + LineOrNull(ShadowingLine(view, key, landing)) + "}")
                   .c_str(),
               out);
}

// {"schema", "file", "before_first_header": [key], "sections": [{"line",
//  "name", "searched", "first_line", "keys": [key]}]}, a key being {"line",
//  "key", "value", "found", "found_line"}; a line beginning with "[" without
//  "]" is a section whose name is null.
void PrintJson(const std::string& file, const EditorView& view, const Resolution& resolution,
               std::FILE* out) {
    // Written a key at a time: the dump of a large file is larger still.
    const auto put = [out](const std::string& json) { std::fputs(json.c_str(), out); };
    LinesInOrder lines(view);
    Landings landings(view, resolution);
    const auto putKeys = [&](KeyRange keys) {
        put("[");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k) put(",");
            PutKeyObject(view, keys[k], lines.After(keys[k].crLf), landings.Of(keys[k]), out);
        }
        put("]");
    };
    put("{\"schema\":1," + Field("file", file) + ",\"before_first_header\":");
    putKeys(resolution.KeysBeforeFirstHeader());
    put(",\"sections\":[");
    for (std::size_t i = 0; i < resolution.sections.size(); ++i) {
        const ResolvedSection& s = resolution.sections[i];
        landings.Below(s);
        put(std::string(i ? "," : "") + "{\"line\":" + std::to_string(lines.After(s.crLf)) + "," +
            (resolution.Named(s) ? Field("name", SectionName(view, s)) : "\"name\":null") +
            ",\"searched\":" + Bool(s.first) +
            ",\"first_line\":" + LineOrNull(FirstLine(view, resolution, s)) + ",\"keys\":");
        putKeys(resolution.KeysOf(s));
        put("}");
    }
    put("]}\n");
}

}  // namespace

int RunDump(const Command& command, const EditorView& view, Progress* progress) {
    const Resolution resolution = ResolveFile(view);
    progress->Done();
    if (command.json)
        PrintJson(command.file, view, resolution, stdout);
    else
        PrintText(view, resolution, stdout);
    return 0;
}

}  // namespace kwini
