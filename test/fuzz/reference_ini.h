// A slow lookup of the fuzzers' own, written from the INI rules as the
// manual states them, line by line, sharing no code with the library: the
// fuzzers compare every answer of the library with it.
#ifndef KWINIFILE_TEST_FUZZ_REFERENCE_INI_H
#define KWINIFILE_TEST_FUZZ_REFERENCE_INI_H

#include "platform/platform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kwinifile_fuzz {

// The value of key in section of a file holding the bytes file, before
// trailing spaces are removed: every byte after the "=" up to the next CR.
// Nothing when the section or the key is not found.
std::optional<std::string> ReferenceValue(const std::string& file, const std::string& section,
                                          const std::string& key,
                                          const kwinifile::platform::LeadByteSet& leadBytes);

// The number a value of fewer than 32 bytes reads as.
std::int32_t ReferenceNumber(const std::string& value);

}  // namespace kwinifile_fuzz

#endif
