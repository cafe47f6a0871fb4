// SPDX-License-Identifier: MIT
// Every kernel's reads stay inside what its contract lets it read: texts and
// scan ranges are placed against a page that faults on any access, just
// before their first byte or just after their last, so that a read one byte
// outside ends the test natively, for every kernel this processor runs and
// whether or not a sanitizer watches.
#include "scan/kernel_dispatch.h"
#include "scan/substring_search.h"
#include "os_services.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using kwinifile::BytePair;
using kwinifile::kNotFound;
using kwinifile::SearchKernel;
using kwinifile::platform::LeadByteSet;

std::vector<const SearchKernel*> Kernels() {
    const SearchKernel* usable[kwinifile::kMaxKernels];
    const std::size_t count = kwinifile::UsableSearchKernels(usable);
    return std::vector<const SearchKernel*>(usable, usable + count);
}

// Lengths around every block and round of every kernel's width, across a
// page, and where joined rounds begin (after 4 KiB of plain ones) and end
// (five blocks of 64 bytes before the end), from an unaligned start.
std::vector<std::size_t> Lengths() {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    for (std::size_t n : {1000, 4095, 4096, 4097}) lengths.push_back(n);
    for (std::size_t n = 4096 + 300; n <= 4096 + 800; ++n) lengths.push_back(n);
    return lengths;
}

constexpr kwinifile_test::GuardedSide kSides[] = {GuardedSide::Before, GuardedSide::After};

// The bytes given, against a guard page on side. NUL bytes and all.
std::unique_ptr<GuardedBytes> Guarded(const std::string& bytes, GuardedSide side) {
    auto guarded = GuardBytes(std::max<std::size_t>(bytes.size(), 1), side);
    if (guarded != nullptr) std::memcpy(guarded->data(), bytes.data(), bytes.size());
    return guarded;
}

LeadByteSet CrIsALeadByte() {
    LeadByteSet set{};
    set.any = true;
    set.isLead[static_cast<unsigned char>('\r')] = true;
    return set;
}

// A text of length bytes that opens section A and, with keyAtEnd, ends in
// the key's line, so that the searches read every byte up to its NUL.
std::string Text(std::size_t length, bool keyAtEnd) {
    std::string text = std::string("\r\n[A]").substr(0, length);
    text.resize(length, 'v');
    if (keyAtEnd && length >= 9) text.replace(length - 4, 4, "\r\nk=");
    return text + '\0';
}

TEST(KernelBounds, SearchesReadNothingOutsideTheText) {
    const std::vector<const SearchKernel*> kernels = Kernels();
    const LeadByteSet leadByteSets[] = {LeadByteSet{}, ShiftJisLeadBytes(), CrIsALeadByte()};
    for (const std::size_t length : Lengths()) {
        for (const bool keyAtEnd : {false, true}) {
            const std::string bytes = Text(length, keyAtEnd);
            const std::size_t key = keyAtEnd && length >= 9 ? length - 4 : kNotFound;
            for (const GuardedSide side : kSides) {
                const auto guarded = Guarded(bytes, side);
                ASSERT_NE(guarded, nullptr);
                const char* text = guarded->data();
                for (const SearchKernel* kernel : kernels) {
                    for (const LeadByteSet& leadBytes : leadByteSets) {
                        const std::string where =
                            std::string(kernel->name) + ", length " + std::to_string(length);
                        EXPECT_EQ(kwinifile::FindInTextWith(*kernel, text, length, 0, kNotFound,
                                                            "\r\nk=", leadBytes),
                                  key)
                            << where;
                        EXPECT_EQ(kwinifile::FindSectionAndKeyWith(*kernel, text, length, "\r\n[A]",
                                                                   "\r\nk=", leadBytes)
                                      .keyLine,
                                  key)
                            << where;
                    }
                }
            }
        }
    }
}

// A scan reads at p plus each of the pair's offsets for p up to to, and no
// further: the bytes end there, with no NUL and no passing pair in them.
TEST(KernelBounds, ScansReadOnlyTheirPairsPlaces) {
    const std::vector<const SearchKernel*> kernels = Kernels();
    // Offsets equal, near and far, the farthest that joins and one beyond,
    // and the lesser second.
    const BytePair pairs[] = {{'x', 'y', 0, 0},  {'x', 'y', 0, 1},  {'x', 'y', 3, 40},
                              {'x', 'y', 1, 64}, {'x', 'y', 0, 64}, {'x', 'y', 5, 2}};
    for (const std::size_t to : Lengths()) {
        for (const BytePair& pair : pairs) {
            const std::size_t size = to + std::max(pair.firstOffset, pair.secondOffset);
            for (const GuardedSide side : kSides) {
                const auto guarded = Guarded(std::string(size, 'a'), side);
                ASSERT_NE(guarded, nullptr);
                const char* text = guarded->data();
                for (const SearchKernel* kernel : kernels) {
                    EXPECT_EQ(kernel->scan(text, 0, to, pair), to) << kernel->name << " to " << to;
                    EXPECT_EQ(kernel->scanOrStop(text, 0, to, pair, '['), to)
                        << kernel->name << " to " << to;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kwinifile_test
