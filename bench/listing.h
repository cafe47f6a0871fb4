/* SPDX-License-Identifier: MIT */
// Listing a file's sections and keys, natively and under Wine: kwinifile's
// way through the string query with absent names, what every reader hands
// its names to, and the check that a reader listed what the file holds.
#ifndef KWINIFILE_BENCH_LISTING_H
#define KWINIFILE_BENCH_LISTING_H

#include "kwinifile.h"
#include "workloads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bench {

// What a timed listing hands its names to: their bytes are counted, so that
// none of them can be left unread.
struct CountingSink {
    std::size_t bytes = 0;
    void OnSection(std::string_view name) { bytes += name.size(); }
    void OnKey(std::string_view, std::string_view key, std::string_view value) {
        bytes += key.size() + value.size();
    }
};

// What a checked listing hands its names to: all of them, kept.
struct CollectingSink {
    std::vector<std::string> sections;
    std::vector<Key> keys;
    void OnSection(std::string_view name) { sections.emplace_back(name); }
    void OnKey(std::string_view section, std::string_view key, std::string_view value) {
        keys.push_back({std::string(section), std::string(key), std::string(value)});
    }
};

// "" when listed holds the sections and keys of expected, each once, with
// their values when read is set (in any order: some peers sort them);
// otherwise what is wrong.
inline std::string ListingMismatch(CollectingSink listed, std::vector<Key> expected, bool read) {
    std::vector<std::string> sections;
    for (Key& k : expected) {
        if (sections.empty() || sections.back() != k.section) sections.push_back(k.section);
        if (!read) k.value.clear();
    }
    const auto order = [](const Key& a, const Key& b) {
        return std::tie(a.section, a.key, a.value) < std::tie(b.section, b.key, b.value);
    };
    std::sort(sections.begin(), sections.end());
    std::sort(listed.sections.begin(), listed.sections.end());
    std::sort(expected.begin(), expected.end(), order);
    std::sort(listed.keys.begin(), listed.keys.end(), order);
    if (listed.sections != sections)
        return std::to_string(listed.sections.size()) + " sections listed of " +
               std::to_string(sections.size());
    for (std::size_t i = 0; i < std::min(listed.keys.size(), expected.size()); ++i) {
        const Key& got = listed.keys[i];
        const Key& want = expected[i];
        if (got.section != want.section || got.key != want.key || got.value != want.value)
            return "[" + got.section + "] " + got.key + "=" + got.value + " where [" +
                   want.section + "] " + want.key + "=" + want.value + " belongs";
    }
    if (listed.keys.size() != expected.size())
        return std::to_string(listed.keys.size()) + " keys listed of " +
               std::to_string(expected.size());
    return "";
}

// One list of kwinifile's into buffer, grown when the library asks for more:
// the sections with section NULL, else section's keys. False when the
// library lists nothing (a missing section).
inline bool KwList(const char* path, const char* section, std::vector<char>& buffer) {
    for (;;) {
        std::uint32_t size = 0;
        const tagKWINIFILERESULT result =
            KwIniFileGetString(path, section, nullptr, buffer.data(),
                               static_cast<std::uint32_t>(buffer.size()), &size);
        if (result == KWINIFILE_OK) return true;
        if (result != KWINIFILE_BUFFERTOOSMALL) return false;
        buffer.resize(size);
    }
}

// Opens path, lists its sections and each one's keys, reads each key's value
// when read is set, and closes it: what a program that shows a file's
// settings does.
template <class Sink>
void ListWithKwinifile(const char* path, bool read, Sink& sink) {
    KwIniFileOpen(path);
    // Room for the lists of a usual file, as a caller would guess it.
    std::vector<char> sections(4096);
    std::vector<char> keys(4096);
    char value[512];
    if (KwList(path, nullptr, sections)) {
        for (const char* s = sections.data(); *s != '\0'; s += std::strlen(s) + 1) {
            sink.OnSection(s);
            if (!KwList(path, s, keys)) continue;
            for (const char* k = keys.data(); *k != '\0'; k += std::strlen(k) + 1) {
                if (!read) {
                    sink.OnKey(s, k, {});
                } else if (KwIniFileGetString(path, s, k, value, sizeof value, nullptr) ==
                           KWINIFILE_OK) {
                    sink.OnKey(s, k, value);
                }
            }
        }
    }
    KwIniFileClose(path);
}

}  // namespace bench

#endif
