#include "analysis/resolve_file.h"

#include <algorithm>

namespace kwini {
namespace {

ResolvedKey KeyOf(const EditorView& view, std::size_t crLf, std::string_view line,
                  std::size_t equals) {
    ResolvedKey key;
    static_cast<ValueRead&>(key) = ReadValue(view, crLf + 2 + equals + 1);
    key.line = view.LineNumberAt(crLf + 2);
    key.crLf = crLf;
    key.name = std::string(line.substr(0, equals));
    return key;
}

// Marks key as the library's lookup of its name in section finds it.
void Land(Resolution* resolution, ResolvedSection* section, ResolvedKey* key) {
    if (!section->named) return;
    ResolvedSection& searched = resolution->sections[resolution->firstHeaders[section->name]];
    if (&searched == section) {
        const auto first = section->firstKeys.emplace(key->name, section->keys.size());
        key->found = first.second;
        if (!key->found) key->foundLine = section->keys[first.first->second].line;
        return;
    }
    const auto landing = searched.firstKeys.find(key->name);
    if (landing != searched.firstKeys.end()) key->foundLine = searched.keys[landing->second].line;
}

}  // namespace

const ResolvedSection* Resolution::FirstHeader(const std::string& section) const {
    const auto first = firstHeaders.find(section);
    return first == firstHeaders.end() ? nullptr : &sections[first->second];
}

const ResolvedKey* Resolution::Landing(const std::string& section, const std::string& key) const {
    const ResolvedSection* header = FirstHeader(section);
    if (header == nullptr) return nullptr;
    const auto landing = header->firstKeys.find(key);
    return landing == header->firstKeys.end() ? nullptr : &header->keys[landing->second];
}

const ResolvedSection* Resolution::SectionAt(std::size_t crLf) const {
    const auto after = std::upper_bound(
        sections.begin(), sections.end(), crLf,
        [](std::size_t value, const ResolvedSection& section) { return value < section.crLf; });
    return after == sections.begin() ? nullptr : &*(after - 1);
}

Resolution ResolveFile(const EditorView& view) {
    Resolution resolution;
    for (const std::size_t crLf : view.libraryLines()) {
        // What the search can match on this line ends at the next CR LF or at
        // the NUL; a value read from it runs on to its CR all the same.
        const std::string_view line = view.Bytes(crLf + 2, view.LibraryLineEnd(crLf));
        const std::size_t equals = line.find('=');
        if (!line.empty() && line[0] == '[') {
            ResolvedSection section;
            section.line = view.LineNumberAt(crLf + 2);
            section.crLf = crLf;
            section.named = view.BracketName(crLf, &section.name);
            if (section.named) {
                const auto first =
                    resolution.firstHeaders.emplace(section.name, resolution.sections.size());
                section.first = first.second;
                if (!section.first) section.firstLine = resolution.sections[first.first->second].line;
            }
            resolution.sections.push_back(std::move(section));
            // A first header that holds "=" is also the first line its own
            // key search sees: "[A]=x" is key "[A]" of section A.
            ResolvedSection& added = resolution.sections.back();
            if (added.first && equals != std::string_view::npos) {
                ResolvedKey key = KeyOf(view, crLf, line, equals);
                Land(&resolution, &added, &key);
                added.keys.push_back(std::move(key));
            }
            continue;
        }
        if (equals == std::string_view::npos) continue;
        ResolvedKey key = KeyOf(view, crLf, line, equals);
        if (resolution.sections.empty()) {
            resolution.beforeFirstHeader.push_back(std::move(key));
            continue;
        }
        ResolvedSection& section = resolution.sections.back();
        Land(&resolution, &section, &key);
        section.keys.push_back(std::move(key));
    }
    return resolution;
}

}  // namespace kwini
