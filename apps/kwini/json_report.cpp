/*
 * Builds each report as one string in memory and writes it with a single call, ending in a
 * newline. The two Print functions nest small helpers: Array joins what a given function makes of
 * each item, Key writes one key line, and String quotes and escapes text from the file. Absent
 * values and lines become null.
 */
#include "json_report.h"

#include <cstdio>

namespace kwini {
namespace {

std::string String(const std::string& bytes) {
    std::string json = "\"";
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// Lines count from 1, so 0 is free to mean that there is none.
std::string LineOrNull(std::size_t line) { return line == 0 ? "null" : std::to_string(line); }

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Key(const ResolvedKey& key) {
    return "{\"line\":" + std::to_string(key.line) + ",\"key\":" + String(key.name) +
           ",\"value\":" + String(key.value) + ",\"found\":" + Bool(key.found) +
           ",\"found_line\":" + LineOrNull(key.foundLine) + "}";
}

// Show must return a std::string, since the comma before it is a bare literal. An empty vector
// gives "[]".
template <typename T, typename Show>
std::string Array(const std::vector<T>& items, Show show) {
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + show(items[i]);
    return json + "]";
}

}  // namespace

// The value is null when the key is not found, which keeps that apart from an empty value, written
// "".
void PrintExplanationJson(const std::string& file, const std::string& section,
                          const std::string& key, const Explanation& e, std::FILE* out) {
    const std::string reasons = Array(e.reasons, [](const Reason& r) {
        return "{\"code\":" + String(r.code) + ",\"line\":" + LineOrNull(r.line) +
               ",\"message\":" + String(r.message) + "}";
    });
    const std::string json =
        "{\"file\":" + String(file) + ",\"section\":" + String(section) + ",\"key\":" +
        String(key) + ",\"found\":" + Bool(e.lookup.found) + ",\"value\":" +
        (e.lookup.found ? String(e.lookup.value) : "null") + ",\"header_line\":" +
        LineOrNull(e.headerLine) + ",\"key_line\":" + LineOrNull(e.keyLine) +
        ",\"reasons\":" + reasons + "}\n";
    std::fputs(json.c_str(), out);
}

// A section without a name still lists its keys.
void PrintResolutionJson(const std::string& file, const Resolution& resolution, std::FILE* out) {
    const std::string sections = Array(resolution.sections, [](const ResolvedSection& s) {
        return "{\"line\":" + std::to_string(s.line) + ",\"name\":" +
               (s.named ? String(s.name) : "null") + ",\"searched\":" + Bool(s.first) +
               ",\"first_line\":" + LineOrNull(s.firstLine) + ",\"keys\":" + Array(s.keys, Key) +
               "}";
    });
    const std::string json = "{\"file\":" + String(file) + ",\"before_first_header\":" +
                             Array(resolution.beforeFirstHeader, Key) +
                             ",\"sections\":" + sections + "}\n";
    std::fputs(json.c_str(), out);
}

}  // namespace kwini
