// SPDX-License-Identifier: MIT
#include "fuzz_input.h"

#include "reference_lookup.h"
#include "shift_jis_lead_bytes.h"

#include <algorithm>

namespace kwinifile_fuzz {

// Turns the fuzzer's raw bytes into one query and works out the answer the library is compared
// with. The bytes are consumed front to back through one shared offset, so the order of the reads
// is the input format. The decoded code page then picks a lead-byte set, under which the reference
// lookup runs.
FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const auto take = [&](std::size_t count) {
        // A length of 200 with 10 bytes left takes 10; the inner min keeps the subtraction from
        // wrapping.
        const std::size_t n = std::min(count, size - std::min(at, size));
        std::string bytes(reinterpret_cast<const char*>(data) + at, n);
        at += n;
        return bytes;
    };

    FuzzInput input;
    const std::uint8_t flags = next();
    // Folds 3 onto 2, so that LeadBytesOf can index its three sets unchecked.
    input.codePage = std::min(flags & 3, 2);
    input.withBuffer = (flags & 4) == 0;
    input.withRequiredSize = (flags & 8) == 0;
    input.asked = (flags & 16) == 0 ? Asked::kValue : (flags & 32) != 0 ? Asked::kSections
                                                                        : Asked::kKeys;
    input.bufferSize = 0;
    for (int shift = 0; shift < 32; shift += 8) input.bufferSize |= std::uint32_t{next()} << shift;
    if (input.withBuffer) input.bufferSize &= 0xFFFF;
    const std::size_t sectionLength = next();
    const std::size_t keyLength = next();
    // The trip through c_str() cuts at the first NUL, but the offset has moved the full length:
    // "a\0b" gives "a", and the key still starts after all three bytes.
    input.section = take(sectionLength).c_str();
    input.key = take(keyLength).c_str();
    input.file = take(size);
    return input;
}

const char* SectionAsked(const FuzzInput& input) {
    return input.asked == Asked::kSections ? nullptr : input.section.c_str();
}

const char* KeyAsked(const FuzzInput& input) {
    return input.asked == Asked::kValue ? input.key.c_str() : nullptr;
}

std::optional<std::string> ReferenceAnswer(const FuzzInput& input) {
    const auto& leadBytes = LeadBytesOf(input);
    if (input.asked == Asked::kValue)
        return kwinifile_test::ReferenceValue(input.file, input.section, input.key, leadBytes);
    std::optional<std::vector<kwinifile_test::ReferenceName>> names;
    if (input.asked == Asked::kSections) {
        names = kwinifile_test::ReferenceSections(input.file, leadBytes);
    } else {
        names = kwinifile_test::ReferenceKeys(input.file, input.section, leadBytes);
    }
    if (!names) return std::nullopt;
    std::string bytes;
    // Names A and B give "A\0B\0\0"; no names give a single NUL, which is not the same as nothing
    // found.
    for (const auto& name : *names) bytes += name.name + '\0';
    return bytes + '\0';
}

const kwinifile::platform::LeadByteSet& LeadBytesOf(const FuzzInput& input) {
    using kwinifile::platform::LeadByteSet;
    // Static because the function returns a reference to one of them.
    static const LeadByteSet kSingleByte{};
    static const LeadByteSet kShiftJis = kwinifile_test::ShiftJisLeadBytes();
    static const LeadByteSet kWideLeadRange = [] {
        LeadByteSet set{};
        set.any = true;
        for (int b = 0x81; b <= 0xFE; ++b) set.isLead[b] = true;
        return set;
    }();
    const LeadByteSet* sets[] = {&kSingleByte, &kShiftJis, &kWideLeadRange};
    return *sets[input.codePage];
}

}  // namespace kwinifile_fuzz
