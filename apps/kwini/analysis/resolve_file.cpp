// SPDX-License-Identifier: MIT
#include "analysis/resolve_file.h"

#include "analysis/lookup_answer.h"

#include <algorithm>
#include <cstring>

namespace kwini {
namespace {

// Past this many keys a section's first keys go in a table: a file of many
// short sections then needs no table a section, and looking through this
// many costs less than a table's memory.
constexpr std::size_t kKeysLookedThrough = 24;

// How many names ahead a pass starts fetching a name's slot: enough for the
// fetch to arrive before the name's turn.
constexpr std::size_t kAhead = 8;

// The bytes of view's text from begin up to the first stop byte; one stands
// before the NUL, as a key line's "=" and a named header's "]" do.
std::string_view BytesUpTo(const EditorView& view, std::size_t begin, char stop) {
    const char* from = view.text() + begin;
    const void* at = std::memchr(from, stop, view.searchLength() - begin);
    return {from, static_cast<std::size_t>(static_cast<const char*>(at) - from)};
}

// True when the bytes at begin in view's text are name and then stop, and
// stop stands before the NUL. name holds no stop, so a line whose first stop
// comes sooner or later differs from it at that byte.
bool NameAndStopAt(const EditorView& view, std::size_t begin, std::string_view name, char stop) {
    const char* text = view.text() + begin;
    return begin + name.size() < view.searchLength() && text[name.size()] == stop &&
           std::memcmp(text, name.data(), name.size()) == 0;
}

bool BearsName(const EditorView& view, const ResolvedKey& key, std::string_view name) {
    return NameAndStopAt(view, key.crLf + 2, name, '=');
}

// header is named.
bool BearsName(const EditorView& view, const ResolvedSection& header, std::string_view name) {
    return NameAndStopAt(view, header.crLf + 3, name, ']');
}

// The bytes of the library's line after the CR LF at crLf, as its search
// sees them.
std::string_view LibraryLine(const EditorView& view, std::size_t crLf) {
    return view.Bytes(crLf + 2, view.LibraryLineEnd(crLf));
}

bool Begins(std::string_view line, std::string_view lead) {
    return line.substr(0, lead.size()) == lead;
}

// A pass over view's lines that builds a Resolution.
class Resolver {
public:
    explicit Resolver(const EditorView& view) : view_(view) {
        // Room at once for the most there can be, a key a line and a
        // section a bracket line, spares the copies of a growing list,
        // which would hold it twice over; room never written to costs no
        // memory.
        resolution_.keys.reserve(view.libraryLines().size());
        resolution_.found.reserve(view.libraryLines().size());
        resolution_.sections.reserve(view.bracketLines().size());
        resolution_.firstHeaders = NameIndex(view.bracketLines().size());
    }

    // Takes the line after the i-th CR LF of the library's.
    void Line(std::size_t i);
    Resolution Take() { return std::move(resolution_); }

private:
    void Header(TextOffset crLf, std::string_view line, std::size_t equals);
    void Key(TextOffset crLf, std::string_view name);
    // The last section has a key table: each of its first key names goes
    // in it.
    bool HasKeyTable() const {
        const std::vector<Resolution::KeyTable>& tables = resolution_.keyTables;
        return !tables.empty() && tables.back().section + 1 == resolution_.sections.size();
    }
    // The key table of the last section, made of its keys so far when it
    // has none.
    NameIndex& KeyTable();
    void PrefetchHeaderAhead() const;
    void PrefetchKeyAhead(std::size_t i) const;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const EditorView& view_;
    Resolution resolution_;
    // The first header of the last header's name, as an index into
    // sections; kNone before the first header and below one that names
    // nothing.
    std::size_t searched_ = kNone;
};

void Resolver::Line(std::size_t i) {
    const auto& lines = view_.libraryLines();
    const TextOffset crLf = lines[i];
    // What the search can match on this line ends at the next CR LF or at
    // the NUL; a value read from it runs on to its CR all the same.
    const std::string_view line =
        view_.Bytes(crLf + 2, i + 1 < lines.size() ? lines[i + 1] : view_.searchLength());
    const std::size_t equals = line.find('=');
    if (!line.empty() && line[0] == '[') {
        Header(crLf, line, equals);
    } else if (equals != std::string_view::npos) {
        PrefetchKeyAhead(i);
        Key(crLf, line.substr(0, equals));
    }
}

void Resolver::Header(TextOffset crLf, std::string_view line, std::size_t equals) {
    std::vector<ResolvedSection>& sections = resolution_.sections;
    const std::size_t close = line.find(']');
    searched_ = kNone;
    if (close == std::string_view::npos) {
        resolution_.unnamedHeaders.push_back(crLf);
    } else {
        PrefetchHeaderAhead();
        searched_ = resolution_.firstHeaders.Emplace(
            line.substr(1, close - 1), sections.size(),
            [&](std::size_t i) { return SectionName(view_, sections[i]); });
    }
    const bool first = searched_ == sections.size();
    sections.push_back(
        ResolvedSection{crLf, static_cast<std::uint32_t>(resolution_.keys.size()), first});
    // A first header that holds "=" is also the first line its own key
    // search sees: "[A]=x" is key "[A]" of section A.
    if (first && equals != std::string_view::npos) Key(crLf, line.substr(0, equals));
}

void Resolver::Key(TextOffset crLf, std::string_view name) {
    // Only a first header's keys can be found, each the first of its name
    // below it; a table of many keeps the first index of each name.
    bool found = false;
    if (searched_ != kNone && searched_ + 1 == resolution_.sections.size()) {
        const ResolvedSection& section = resolution_.sections.back();
        const std::size_t index = resolution_.keys.size();
        if (HasKeyTable() || index - section.keysBegin >= kKeysLookedThrough) {
            found = KeyTable().Emplace(name, index, [this](std::size_t k) {
                return KeyName(view_, resolution_.keys[k]);
            }) == index;
        } else {
            found = resolution_.Landing(view_, section, name) == nullptr;
        }
    }
    resolution_.keys.push_back(ResolvedKey{crLf});
    resolution_.found.push_back(found);
}

NameIndex& Resolver::KeyTable() {
    std::vector<Resolution::KeyTable>& tables = resolution_.keyTables;
    if (HasKeyTable()) return tables.back().firstKeys;
    const std::size_t last = resolution_.sections.size() - 1;
    // Sized once for every key the section can hold, a key a line up to the
    // next bracket line: growing a table of millions would hold it one and
    // a half times over for a moment.
    const auto& lines = view_.libraryLines();
    const ResolvedSection& section = resolution_.sections[last];
    const std::size_t end = view_.BracketLineAfter(section.crLf);
    const auto first = std::lower_bound(lines.begin(), lines.end(), section.crLf);
    const auto after =
        end == kNotFound ? lines.end() : std::lower_bound(lines.begin(), lines.end(), end);
    tables.push_back({last, NameIndex(static_cast<std::size_t>(after - first))});
    NameIndex& table = tables.back().firstKeys;
    const auto nameOf = [this](std::size_t k) { return KeyName(view_, resolution_.keys[k]); };
    for (std::size_t k = section.keysBegin; k < resolution_.keys.size(); ++k)
        table.Emplace(KeyName(view_, resolution_.keys[k]), k, nameOf);
    return table;
}

// The headers are the bracket lines in order, so the one some places ahead
// is known; its name for the cache is read up to "]" or a CR, which is its
// name on any usual line and only a hint on others.
void Resolver::PrefetchHeaderAhead() const {
    const auto& brackets = view_.bracketLines();
    const std::size_t ahead = resolution_.sections.size() + kAhead;
    if (ahead >= brackets.size()) return;
    const std::string_view rest = view_.Bytes(brackets[ahead] + 3, view_.searchLength());
    resolution_.firstHeaders.Prefetch(rest.substr(0, rest.find_first_of("]\r")));
}

// As for headers: the name of a key line some lines ahead, when the
// section's keys are in a table.
void Resolver::PrefetchKeyAhead(std::size_t i) const {
    const auto& lines = view_.libraryLines();
    if (!HasKeyTable() || i + kAhead >= lines.size()) return;
    const std::string_view rest = view_.Bytes(lines[i + kAhead] + 2, view_.searchLength());
    resolution_.keyTables.back().firstKeys.Prefetch(rest.substr(0, rest.find_first_of("=\r")));
}

}  // namespace

std::string_view KeyName(const EditorView& view, const ResolvedKey& key) {
    return BytesUpTo(view, key.crLf + 2, '=');
}

std::size_t ValueStart(const EditorView& view, const ResolvedKey& key) {
    return key.crLf + 2 + KeyName(view, key).size() + 1;
}

std::string_view KeyValue(const EditorView& view, const ResolvedKey& key) {
    return ReadValue(view, ValueStart(view, key)).value;
}

std::string_view SectionName(const EditorView& view, const ResolvedSection& header) {
    return BytesUpTo(view, header.crLf + 3, ']');
}

bool Resolution::Named(const ResolvedSection& header) const {
    return !std::binary_search(unnamedHeaders.begin(), unnamedHeaders.end(), header.crLf);
}

const ResolvedSection& Resolution::Searched(const EditorView& view,
                                            const ResolvedSection& header) const {
    return header.first ? header : *FirstHeader(view, SectionName(view, header));
}

KeyRange Resolution::KeysBeforeFirstHeader() const {
    const std::size_t end = sections.empty() ? keys.size() : sections.front().keysBegin;
    return {keys.data(), keys.data() + end};
}

KeyRange Resolution::KeysOf(const ResolvedSection& header) const {
    const std::size_t index = static_cast<std::size_t>(&header - sections.data());
    const std::size_t end =
        index + 1 < sections.size() ? sections[index + 1].keysBegin : keys.size();
    return {keys.data() + header.keysBegin, keys.data() + end};
}

const NameIndex* Resolution::KeyTableOf(const ResolvedSection& header) const {
    const std::size_t index = static_cast<std::size_t>(&header - sections.data());
    const auto table =
        std::lower_bound(keyTables.begin(), keyTables.end(), index,
                         [](const KeyTable& t, std::size_t value) { return t.section < value; });
    return table != keyTables.end() && table->section == index ? &table->firstKeys : nullptr;
}

const ResolvedSection* Resolution::HeaderOf(const EditorView& view,
                                            const std::string& section) const {
    const std::size_t close = section.find(']');
    if (close == std::string::npos) return FirstHeader(view, section);
    // Every header that the lookup's pattern matches is named, by its first
    // "]", what section is before its own first "]".
    const std::string_view name = std::string_view(section).substr(0, close);
    const ResolvedSection* first = FirstHeader(view, name);
    if (first == nullptr) return nullptr;
    const std::string pattern = "[" + section + "]";
    for (std::size_t i = static_cast<std::size_t>(first - sections.data()); i < sections.size();
         ++i) {
        const ResolvedSection& header = sections[i];
        if (Named(header) && BearsName(view, header, name) &&
            Begins(LibraryLine(view, header.crLf), pattern))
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
        const ResolvedKey* landing = Landing(view, *header, key);
        return landing == nullptr ? ResolvedAnswer{}
                                  : ResolvedAnswer{true, KeyValue(view, *landing)};
    }
    const std::string_view name = std::string_view(key).substr(0, equals);
    for (const ResolvedKey& line : KeysOf(*header)) {
        if (BearsName(view, line, name) && Begins(LibraryLine(view, line.crLf), pattern))
            return valueAt(line.crLf);
    }
    return {};
}

const ResolvedSection* Resolution::FirstHeader(const EditorView& view,
                                               std::string_view section) const {
    // A header's name ends at its first "]".
    if (section.find(']') != std::string_view::npos) return nullptr;
    const std::size_t first =
        firstHeaders.Find(section, [&](std::size_t i) { return SectionName(view, sections[i]); });
    return first == NameIndex::kAbsent ? nullptr : &sections[first];
}

const ResolvedKey* Resolution::Landing(const EditorView& view, std::string_view section,
                                       std::string_view key) const {
    const ResolvedSection* header = FirstHeader(view, section);
    return header == nullptr ? nullptr : Landing(view, *header, key);
}

const ResolvedKey* Resolution::Landing(const EditorView& view, const ResolvedSection& header,
                                       std::string_view key) const {
    // A key's name ends at its first "=".
    if (key.find('=') != std::string_view::npos) return nullptr;
    if (const NameIndex* table = KeyTableOf(header)) {
        const std::size_t first =
            table->Find(key, [&](std::size_t k) { return KeyName(view, keys[k]); });
        return first == NameIndex::kAbsent ? nullptr : &keys[first];
    }
    for (const ResolvedKey& line : KeysOf(header)) {
        if (BearsName(view, line, key)) return &line;
    }
    return nullptr;
}

Resolution ResolveFile(const EditorView& view) {
    Resolver resolver(view);
    for (std::size_t i = 0; i < view.libraryLines().size(); ++i) resolver.Line(i);
    return resolver.Take();
}

}  // namespace kwini
