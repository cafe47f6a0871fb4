// SPDX-License-Identifier: MIT
#include "reference_lookup.h"

#include <algorithm>
#include <vector>

namespace kwinifile_test {
namespace {

// Where lines start in the searchable text: after each CR LF whose CR begins
// a character (a CR that is the second byte of a two-byte character ends no
// line). The text starts with a CR LF, so the file's first line counts.
std::vector<std::size_t> LineStarts(const std::string& text,
                                    const kwinifile::platform::LeadByteSet& leadBytes) {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            starts.push_back(at + 2);
        }
        const bool pair = leadBytes.isLead[static_cast<unsigned char>(text[at])] &&
                          at + 1 < text.size();
        at += pair ? 2 : 1;
    }
    return starts;
}

bool LineBeginsWith(const std::string& text, std::size_t line, const std::string& prefix) {
    return text.size() - line >= prefix.size() && text.compare(line, prefix.size(), prefix) == 0;
}

// The searchable text of a file: framed, and cut at its first NUL.
std::string Searchable(const std::string& file) {
    const std::string framed = "\r\n" + file + "\r\n";
    return framed.substr(0, framed.find('\0'));
}

// The bytes of the line that starts at start, up to the next of starts.
std::string LineAt(const std::string& text, const std::vector<std::size_t>& starts,
                   std::size_t i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 2 : text.size();
    return text.substr(starts[i], end - starts[i]);
}

void AddUnlessListed(std::vector<ReferenceName>& names, const std::string& name,
                     std::size_t line) {
    for (const ReferenceName& listed : names) {
        if (listed.name == name) return;
    }
    names.push_back({name, line});
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

ReferenceLocation ReferenceLookUp(const std::string& file, const std::string& section,
                                  const std::string& key,
                                  const kwinifile::platform::LeadByteSet& leadBytes) {
    ReferenceLocation location;
    const std::string framed = "\r\n" + file + "\r\n";
    // Nothing after a NUL can be found.
    const std::string searchable = framed.substr(0, framed.find('\0'));
    const std::vector<std::size_t> lines = LineStarts(searchable, leadBytes);

    std::size_t i = 0;
    while (i < lines.size() && !LineBeginsWith(searchable, lines[i], "[" + section + "]")) ++i;
    if (i == lines.size()) return location;
    location.header = lines[i] - 2;
    // The section's end is searched from the byte after the header's CR, its
    // characters counted from there: where CR is a lead byte, they part from
    // the line starts counted from the text's start.
    location.nextHeader = SteppingFind(searchable.c_str(), location.header + 1, "\r\n[", leadBytes);
    // The header line itself may be the key's line: "[A]=x" under [A].
    for (std::size_t j = i; j < lines.size() && lines[j] - 2 < location.nextHeader; ++j) {
        if (LineBeginsWith(searchable, lines[j], key + "=")) {
            location.keyLine = lines[j] - 2;
            location.value = lines[j] + key.size() + 1;
            break;
        }
    }
    return location;
}

std::optional<std::string> ReferenceValue(const std::string& file, const std::string& section,
                                          const std::string& key,
                                          const kwinifile::platform::LeadByteSet& leadBytes) {
    const ReferenceLocation location = ReferenceLookUp(file, section, key, leadBytes);
    if (location.value == kNoMatch) return std::nullopt;
    // A value found before a NUL runs on to its CR, NUL bytes and all.
    const std::string framed = "\r\n" + file + "\r\n";
    return framed.substr(location.value, framed.find('\r', location.value) - location.value);
}

std::vector<ReferenceName> ReferenceSections(const std::string& file,
                                             const kwinifile::platform::LeadByteSet& leadBytes) {
    const std::string text = Searchable(file);
    const std::vector<std::size_t> lines = LineStarts(text, leadBytes);
    std::vector<ReferenceName> names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = LineAt(text, lines, i);
        if (line.empty() || line[0] != '[') continue;
        // Characters counted from the line's CR LF, where the count of the
        // line starts has a character begin; the name starts after the "[".
        std::size_t at = lines[i] - 2;
        const auto step = [&] {
            const bool pair = leadBytes.isLead[static_cast<unsigned char>(text[at])] &&
                              at + 1 < text.size();
            at += pair ? 2 : 1;
        };
        while (at < lines[i] + 1) step();
        const std::size_t lineEnd = lines[i] + line.size();
        while (at < lineEnd && text[at] != ']') step();
        if (at < lineEnd && at > lines[i] + 1)
            AddUnlessListed(names, text.substr(lines[i] + 1, at - lines[i] - 1), lines[i] - 2);
    }
    return names;
}

std::optional<std::vector<ReferenceName>> ReferenceKeys(
    const std::string& file, const std::string& section,
    const kwinifile::platform::LeadByteSet& leadBytes) {
    const ReferenceLocation location = ReferenceLookUp(file, section, "", leadBytes);
    if (location.header == kNoMatch) return std::nullopt;
    const std::string text = Searchable(file);
    const std::vector<std::size_t> lines = LineStarts(text, leadBytes);
    std::vector<ReferenceName> names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t lineStart = lines[i] - 2;
        if (lineStart < location.header) continue;
        if (lineStart >= location.nextHeader) break;
        const std::string line = LineAt(text, lines, i);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals > 0)
            AddUnlessListed(names, line.substr(0, equals), lineStart);
    }
    return names;
}

std::int32_t ReferenceNumber(const std::string& value) {
    const std::string text = value.c_str();
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    // Any magnitude past 2^32 clamps the same way, so stop growing there.
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[at] - '0'), std::int64_t{1} << 33);
    }
    if (negative) return magnitude >= 2147483648 ? INT32_MIN : static_cast<std::int32_t>(-magnitude);
    return magnitude > 2147483647 ? INT32_MAX : static_cast<std::int32_t>(magnitude);
}

}  // namespace kwinifile_test
