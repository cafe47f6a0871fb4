// SPDX-License-Identifier: MIT
#include "dump/dump_command.h"

#include "analysis/resolve_file.h"
#include "analysis/shown_text.h"
#include "report/json_text.h"

#include <cstdio>

namespace kwini {
namespace {

void PrintKey(const ResolvedKey& key, const char* note, std::FILE* out) {
    std::fprintf(out, "line %lu:   %s = \"%s\"%s\n", static_cast<unsigned long>(key.line),
                 KeyNameShown(key.name).c_str(), Shown(key.value).c_str(), note);
}

// One line a header or key line: "line N: [S]" or "line N:   K = "value"",
// with what shadows it in parentheses.
void PrintText(const Resolution& resolution, std::FILE* out) {
    for (const ResolvedKey& key : resolution.beforeFirstHeader)
        PrintKey(key, "  (before the first header: never found)", out);
    for (const ResolvedSection& section : resolution.sections) {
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

std::string KeyObject(const ResolvedKey& key) {
    return "{\"line\":" + std::to_string(key.line) + "," + Field("key", key.name) + "," +
           Field("value", key.value) + ",\"found\":" + Bool(key.found) +
           ",\"found_line\":" + LineOrNull(key.foundLine) + "}";
}

// {"schema", "file", "before_first_header": [key], "sections": [{"line",
//  "name", "searched", "first_line", "keys": [key]}]}, a key being {"line",
//  "key", "value", "found", "found_line"}; a line beginning with "[" without
//  "]" is a section whose name is null.
void PrintJson(const std::string& file, const Resolution& resolution, std::FILE* out) {
    // Written a section at a time: the dump of a large file is larger still.
    const auto put = [out](const std::string& json) { std::fputs(json.c_str(), out); };
    put("{\"schema\":1," + Field("file", file) + ",\"before_first_header\":" +
        Array(resolution.beforeFirstHeader, KeyObject) + ",\"sections\":[");
    for (std::size_t i = 0; i < resolution.sections.size(); ++i) {
        const ResolvedSection& s = resolution.sections[i];
        put(std::string(i ? "," : "") + "{\"line\":" + std::to_string(s.line) + "," +
            (s.named ? Field("name", s.name) : "\"name\":null") + ",\"searched\":" +
            Bool(s.first) + ",\"first_line\":" + LineOrNull(s.firstLine) +
            ",\"keys\":" + Array(s.keys, KeyObject) + "}");
    }
    put("]}\n");
}

}  // namespace

int RunDump(const Command& command, const EditorView& view, Progress* progress) {
    const Resolution resolution = ResolveFile(view);
    progress->Done();
    if (command.json)
        PrintJson(command.file, resolution, stdout);
    else
        PrintText(resolution, stdout);
    return 0;
}

}  // namespace kwini
