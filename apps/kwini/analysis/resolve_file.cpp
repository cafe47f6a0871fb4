#include "analysis/resolve_file.h"

#include "analysis/lookup.h"

#include <map>

namespace kwini {
namespace {

// The value a key line holds, read as the library reads a value.
std::string LineValue(const std::string& line, std::size_t equals) {
    std::string value = line.substr(equals + 1);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value.substr(0, value.find('\0'));
}

}  // namespace

Resolution ResolveFile(const IniText& text) {
    Resolution resolution;
    std::map<std::string, std::size_t> firstHeaders;  // name: the CR LF before its first header
    const std::string& f = text.framed();
    // Each library line runs from just after one CR LF to the next.
    for (std::size_t crLf = 0; crLf != kNowhere;) {
        const std::size_t next = text.Find(crLf + 2, "\r\n");
        if (next == kNowhere) break;
        const std::size_t begin = crLf + 2;
        const std::string line = f.substr(begin, next - begin);
        const std::size_t number = text.LineNumberAt(begin);
        crLf = next;

        if (!line.empty() && line[0] == '[') {
            ResolvedSection section{number, false, "", false, 0, {}};
            const std::size_t close = line.find(']');
            if (close != std::string::npos) {
                section.named = true;
                section.name = line.substr(1, close - 1);
                // Lines come in file order, so the first line that begins
                // with "[name]" is the header a lookup of name finds.
                const auto first = firstHeaders.emplace(section.name, begin - 2).first->second;
                section.first = first == begin - 2;
                section.firstLine = section.first ? 0 : text.LineNumberAt(first + 2);
            }
            resolution.sections.push_back(section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        ResolvedKey key{number, line.substr(0, equals), LineValue(line, equals), false, 0};
        if (resolution.sections.empty()) {
            resolution.beforeFirstHeader.push_back(key);
            continue;
        }
        ResolvedSection& section = resolution.sections.back();
        if (section.named) {
            const Lookup lookup = LookUpInSection(text, firstHeaders[section.name], key.name);
            key.found = lookup.found && lookup.keyLine == begin - 2;
            if (lookup.found && !key.found) key.foundLine = text.LineNumberAt(lookup.keyLine + 2);
            if (key.found) key.value = lookup.value;
        }
        section.keys.push_back(key);
    }
    return resolution;
}

}  // namespace kwini
