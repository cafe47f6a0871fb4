// SPDX-License-Identifier: MIT
#include "analysis/resolve_file.h"

#include <algorithm>

namespace kwini {
namespace {

ResolvedKey KeyOf(const EditorView& view, std::size_t crLf, std::size_t line,
                  std::string_view bytes, std::size_t equals) {
    ResolvedKey key;
    key.value = ReadValue(view, crLf + 2 + equals + 1).value;
    key.line = static_cast<TextOffset>(line);
    key.crLf = static_cast<TextOffset>(crLf);
    key.name = bytes.substr(0, equals);
    return key;
}

// Past this many keys a section's first keys go in a table: a file of many
// short sections then needs no table a section, and looking through this
// many costs less than a table's memory.
constexpr std::size_t kKeysLookedThrough = 24;

struct KeyNames {
    const ResolvedSection* section;
    std::string_view operator()(std::size_t i) const { return section->keys[i].name; }
};

// The index in section's keys of the first one named name, or kNotFound.
std::size_t FirstKeyNamed(const ResolvedSection& section, const std::string& name) {
    if (section.firstKeys) {
        const std::size_t first = section.firstKeys->Find(name, KeyNames{&section});
        return first == NameIndex::kAbsent ? kNotFound : first;
    }
    for (std::size_t i = 0; i < section.keys.size(); ++i) {
        if (section.keys[i].name == name) return i;
    }
    return kNotFound;
}

// Marks key, about to be added to section, as the library's lookup of its
// name in section finds it.
void Land(const Resolution& resolution, ResolvedSection* section, ResolvedKey* key) {
    if (!section->named) return;
    const ResolvedSection& searched = resolution.sections[section->searched];
    const std::size_t first = FirstKeyNamed(searched, key->name);
    key->found = &searched == section && first == kNotFound;
    if (first != kNotFound) key->foundLine = searched.keys[first].line;
    if (!key->found) return;
    if (!section->firstKeys && section->keys.size() == kKeysLookedThrough) {
        // Sized once for every key the section can hold: growing a table of
        // millions would hold it one and a half times over for a moment.
        section->firstKeys = std::make_unique<NameIndex>(section->keys.capacity());
        for (std::size_t i = 0; i < section->keys.size(); ++i)
            section->firstKeys->Emplace(section->keys[i].name, i, KeyNames{section});
    }
    if (section->firstKeys)
        section->firstKeys->Emplace(key->name, section->keys.size(), KeyNames{section});
}

// A section's keys are all in: its list gives back the room its other lines
// (comments, blanks) took, when that is worth a copy of the list, which for
// a moment holds it twice.
void GiveBackRoom(ResolvedSection* section) {
    std::vector<ResolvedKey>& keys = section->keys;
    if (keys.capacity() - keys.size() > keys.size() / 4) keys.shrink_to_fit();
}

// How many names ahead a pass starts fetching a name's slot: enough for the
// fetch to arrive before the name's turn.
constexpr std::size_t kAhead = 8;

// The headers are the bracket lines in order, so the one some places ahead
// is known; its name for the cache is read up to "]" or a CR, which is its
// name on any usual line and only a hint on others.
void PrefetchHeaderAhead(const EditorView& view, const Resolution& resolution) {
    const TextOffsets& brackets = view.bracketLines();
    const std::size_t ahead = resolution.sections.size() + kAhead;
    if (ahead >= brackets.size()) return;
    const std::string_view rest = view.Bytes(brackets[ahead] + 3, view.searchLength());
    resolution.firstHeaders.Prefetch(rest.substr(0, rest.find_first_of("]\r")));
}

// The bytes of the library's line after the CR LF at crLf, as its search
// sees them.
std::string_view LibraryLine(const EditorView& view, std::size_t crLf) {
    return view.Bytes(crLf + 2, view.LibraryLineEnd(crLf));
}

bool Begins(std::string_view line, std::string_view lead) {
    return line.substr(0, lead.size()) == lead;
}

}  // namespace

const ResolvedSection* Resolution::HeaderOf(const EditorView& view,
                                            const std::string& section) const {
    const std::size_t close = section.find(']');
    if (close == std::string::npos) return FirstHeader(section);
    // Every header that the lookup's pattern matches is named, by its first
    // "]", what section is before its own first "]".
    const std::string name = section.substr(0, close);
    const ResolvedSection* first = FirstHeader(name);
    if (first == nullptr) return nullptr;
    const std::string pattern = "[" + section + "]";
    for (std::size_t i = static_cast<std::size_t>(first - sections.data()); i < sections.size();
         ++i) {
        const ResolvedSection& header = sections[i];
        if (header.named && header.name == name && Begins(LibraryLine(view, header.crLf), pattern))
            return &header;
    }
    return nullptr;
}

ResolvedAnswer Resolution::Find(const EditorView& view, const std::string& section,
                                const std::string& key) const {
    const ResolvedSection* header = HeaderOf(view, section);
    if (header == nullptr) return {};
    const std::string pattern = key + "=";
    // The value after the pattern on the line after the CR LF at crLf.
    const auto valueAt = [&](std::size_t crLf) {
        return ResolvedAnswer{true, ReadValue(view, crLf + 2 + pattern.size()).value};
    };
    // The key search starts on the header line itself; a first header's
    // keys hold that line already, a later one's do not.
    if (!header->first && Begins(LibraryLine(view, header->crLf), pattern))
        return valueAt(header->crLf);
    const std::size_t equals = key.find('=');
    if (equals == std::string::npos) {
        const ResolvedKey* landing = Landing(*header, key);
        return landing == nullptr ? ResolvedAnswer{} : ResolvedAnswer{true, landing->value};
    }
    const std::string_view name = std::string_view(key).substr(0, equals);
    for (const ResolvedKey& line : header->keys) {
        if (line.name == name && Begins(LibraryLine(view, line.crLf), pattern))
            return valueAt(line.crLf);
    }
    return {};
}

const ResolvedSection* Resolution::FirstHeader(const std::string& section) const {
    const std::size_t first = firstHeaders.Find(
        section, [this](std::size_t i) -> const std::string& { return sections[i].name; });
    return first == NameIndex::kAbsent ? nullptr : &sections[first];
}

const ResolvedKey* Resolution::Landing(const std::string& section, const std::string& key) const {
    const ResolvedSection* header = FirstHeader(section);
    return header == nullptr ? nullptr : Landing(*header, key);
}

const ResolvedKey* Resolution::Landing(const ResolvedSection& header, const std::string& key) {
    const std::size_t first = FirstKeyNamed(header, key);
    return first == kNotFound ? nullptr : &header.keys[first];
}

Resolution ResolveFile(const EditorView& view) {
    Resolution resolution;
    resolution.sections.reserve(view.bracketLines().size());
    resolution.firstHeaders = NameIndex(view.bracketLines().size());
    const auto nameOf = [&resolution](std::size_t i) -> const std::string& {
        return resolution.sections[i].name;
    };
    std::size_t number = 1;
    const TextOffsets& lines = view.libraryLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t crLf = lines[i];
        // What the search can match on this line ends at the next CR LF or at
        // the NUL; a value read from it runs on to its CR all the same.
        const std::string_view line =
            view.Bytes(crLf + 2, i + 1 < lines.size() ? lines[i + 1] : view.searchLength());
        number = view.LineNumberAt(crLf + 2, number);
        const std::size_t equals = line.find('=');
        if (!line.empty() && line[0] == '[') {
            ResolvedSection section;
            section.line = number;
            section.crLf = crLf;
            section.named = BracketNameOf(line, &section.name);
            // Its keys are at most its lines, up to the next line that begins
            // with "[": room for them at once spares a section of millions
            // of keys the copies of a growing list, which would hold it
            // twice over.
            const std::size_t end = view.BracketLineAfter(crLf);
            section.keys.reserve(static_cast<std::size_t>(
                (end == kNotFound ? lines.end()
                                  : std::lower_bound(lines.begin(), lines.end(), end)) -
                (lines.begin() + static_cast<std::ptrdiff_t>(i))));
            if (section.named) {
                PrefetchHeaderAhead(view, resolution);
                section.searched = resolution.firstHeaders.Emplace(
                    section.name, resolution.sections.size(), nameOf);
                section.first = section.searched == resolution.sections.size();
                if (!section.first) section.firstLine = resolution.sections[section.searched].line;
            }
            if (!resolution.sections.empty()) GiveBackRoom(&resolution.sections.back());
            resolution.sections.push_back(std::move(section));
            // A first header that holds "=" is also the first line its own
            // key search sees: "[A]=x" is key "[A]" of section A.
            ResolvedSection& added = resolution.sections.back();
            if (added.first && equals != std::string_view::npos) {
                ResolvedKey key = KeyOf(view, crLf, number, line, equals);
                Land(resolution, &added, &key);
                added.keys.push_back(std::move(key));
            }
            continue;
        }
        if (equals == std::string_view::npos) continue;
        ResolvedKey key = KeyOf(view, crLf, number, line, equals);
        if (resolution.sections.empty()) {
            resolution.beforeFirstHeader.push_back(std::move(key));
            continue;
        }
        ResolvedSection& section = resolution.sections.back();
        if (section.firstKeys && i + kAhead < lines.size()) {
            // As for headers: the name of a key line some lines ahead.
            const std::string_view rest = view.Bytes(lines[i + kAhead] + 2, view.searchLength());
            section.firstKeys->Prefetch(rest.substr(0, rest.find_first_of("=\r")));
        }
        Land(resolution, &section, &key);
        section.keys.push_back(std::move(key));
    }
    if (!resolution.sections.empty()) GiveBackRoom(&resolution.sections.back());
    return resolution;
}

}  // namespace kwini
