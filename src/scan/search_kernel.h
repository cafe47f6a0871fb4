/* SPDX-License-Identifier: MIT */
// What a kernel is: the inner loop of every search (the first position where
// two given bytes stand at two given distances from it, tested at many
// positions at once) and the searches built on it, one kernel for each kind
// of vector a processor may have, each saying what it needs of the processor.
// The search compares the whole pattern only where this filter lets it.
#ifndef KWINIFILE_SCAN_SEARCH_KERNEL_H
#define KWINIFILE_SCAN_SEARCH_KERNEL_H

#include "platform/lead_byte_set.h"

#include <cstddef>

namespace kwinifile {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Position p passes when text[p + firstOffset] is first and
// text[p + secondOffset] is second. The offsets may be equal.
struct BytePair {
    char first;
    char second;
    std::size_t firstOffset;
    std::size_t secondOffset;
};

// A search pattern with the pair that filters its candidates: pair's bytes
// are bytes of the pattern at pair's offsets, and pair.firstOffset is the
// lesser offset. bytes holds no NUL and needs no terminator.
struct FilteredPattern {
    const char* bytes;
    std::size_t size;
    BytePair pair;
};

// Offsets in a text: the CR LF before a section's first header, before the
// line that ends that section (kNotFound when the section runs to the end of
// the text, and when the key is found, as it is then not looked for), and
// before the key's first line within the section.
struct SectionAndKey {
    std::size_t header = kNotFound;
    std::size_t nextHeader = kNotFound;
    std::size_t keyLine = kNotFound;
};

// What a processor offers a kernel, as bits. The instruction sets count
// only where the system saves their registers too.
enum ProcessorFeature : unsigned {
    kSse2 = 1u << 0,
    kAvx2 = 1u << 1,
    kAvx512Bw = 1u << 2,
    kAvx512Vbmi = 1u << 4,
    kNeon = 1u << 5,  // 64-bit ARM's Advanced SIMD
    // Streams a text from beyond the core's own caches as fast through
    // 512-bit loads that straddle cache lines as through aligned ones.
    kFastWideStreaming = 1u << 3,
};

// One kernel: its scans and the searches built on them, with the scans
// inlined into the searches, so that a search makes no call per candidate.
// The vector kernels contain no calls at all, so nothing wide is ever
// spilled to the stack around one (64-bit MinGW cannot align a stack slot
// for a register wider than 16 bytes).
struct SearchKernel {
    const char* name;

    // The ProcessorFeature bits the kernel runs on at all, and those it
    // needs to be the best choice for a long text (needs and more). A wider
    // kernel needs all that a narrower one needs: its target implies theirs.
    unsigned needs;
    unsigned needsForLongTexts;

    // Returns the least p in [from, to) that passes pair or where
    // text[p + pair.firstOffset] is NUL, or to when there is none. Reads text
    // only at p + pair.firstOffset and p + pair.secondOffset for p in
    // [0, to), which the caller guarantees to be readable.
    std::size_t (*scan)(const char* text, std::size_t from, std::size_t to, const BytePair& pair);

    // The same, also stopping where text[p + pair.firstOffset] is stop: a
    // second, one-byte filter at no extra load.
    std::size_t (*scanOrStop)(const char* text, std::size_t from, std::size_t to,
                              const BytePair& pair, char stop);

    // FindInText (substring_search.h) with pattern's own filter.
    std::size_t (*find)(const char* text, std::size_t length, std::size_t start,
                        std::size_t limit, const FilteredPattern& pattern,
                        const platform::LeadByteSet& leadBytes);

    // FindSectionAndKey (substring_search.h) with the patterns' own filters,
    // key's at offset 2 (where its name starts) and beyond.
    SectionAndKey (*findSectionAndKey)(const char* text, std::size_t length,
                                       const FilteredPattern& section, const FilteredPattern& key,
                                       const platform::LeadByteSet& leadBytes);
};

}  // namespace kwinifile

#endif
