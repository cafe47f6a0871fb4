/* SPDX-License-Identifier: MIT */
// One fuzzer input, as both fuzzers read it:
//   byte 0     bits 0-1: code page (0 single-byte, 1 code page 932, 2 and 3
//              the lead bytes 0x81 to 0xFE of code pages 936, 949 and 950);
//              bit 2: no buffer; bit 3: no required-size pointer;
//              bit 4: a list, of the sections with bit 5, else of the keys of
//              the section (the query's NULL section or key)
//   bytes 1-4  buffer size, little-endian; with a buffer only its low 16
//              bits, since the buffer is allocated at exactly that size
//   byte 5     section length; byte 6: key length
//   then the section's bytes, the key's, and the file's (all the rest).
// Bytes missing at the end count as zero or empty, so every input is valid
// and the file may hold every byte value.
#ifndef KWINIFILE_TEST_FUZZ_FUZZ_INPUT_H
#define KWINIFILE_TEST_FUZZ_FUZZ_INPUT_H

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kwinifile_fuzz {

// What the input asks the string query for.
enum class Asked { kValue, kSections, kKeys };

struct FuzzInput {
    int codePage;  // 0, 1 or 2 as above
    Asked asked;
    bool withBuffer;
    bool withRequiredSize;
    std::uint32_t bufferSize;
    std::string section;  // as C strings: up to a NUL, if they hold one
    std::string key;
    std::string file;
};

FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size);

// The section and key as the string query takes them: nullptr for what a
// list leaves out.
const char* SectionAsked(const FuzzInput& input);
const char* KeyAsked(const FuzzInput& input);

// What the reference gives for the input under its code page: the value
// before trailing spaces are removed, or the list's bytes (each name and a
// NUL, then a NUL); nothing when the section or key is not found.
std::optional<std::string> ReferenceAnswer(const FuzzInput& input);

// The lead bytes of the input's code page.
const kwinifile::platform::LeadByteSet& LeadBytesOf(const FuzzInput& input);

}  // namespace kwinifile_fuzz

#endif
