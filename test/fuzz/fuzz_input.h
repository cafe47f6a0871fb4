/* SPDX-License-Identifier: MIT */
// One fuzzer input, as both fuzzers read it:
//   byte 0     bits 0-1: code page (0 single-byte, 1 code page 932, 2 and 3
//              the lead bytes 0x81 to 0xFE of code pages 936, 949 and 950);
//              bit 2: no buffer; bit 3: no required-size pointer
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
#include <string>

namespace kwinifile_fuzz {

struct FuzzInput {
    int codePage;  // 0, 1 or 2 as above
    bool withBuffer;
    bool withRequiredSize;
    std::uint32_t bufferSize;
    std::string section;  // as C strings: up to a NUL, if they hold one
    std::string key;
    std::string file;
};

FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size);

// The lead bytes of the input's code page.
const kwinifile::platform::LeadByteSet& LeadBytesOf(const FuzzInput& input);

}  // namespace kwinifile_fuzz

#endif
