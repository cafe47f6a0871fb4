// SPDX-License-Identifier: MIT
// KwIniFileGetString: the INI rules and the buffer-size protocol.
#include "kwinifile.h"
#include "lookup_cases.h"
#include "opened_ini.h"
#include "os_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

// Feeds small INI texts to the string query and checks its result, the buffer and the required
// size. The first test runs the shared lookup table under the code page in force, and the others
// pin down which outputs are written. Outputs are filled with marker values beforehand, so a byte
// or size that was left alone can be told from one that was written.
TEST(StringQuery, ReadsTheIniRulesUnderTheProcesssCodePage) {
    const bool doubleByte = AnsiCodePageIsDoubleByte();
    // A missing locale would quietly give a single-byte code page instead.
    if (const char* meant = std::getenv("KWINIFILE_TEST_DOUBLE_BYTE")) {
        // "1" asks for a double-byte code page and any other value for a single-byte one. With the
        // variable unset, the run accepts either.
        ASSERT_EQ(doubleByte, std::string(meant) == "1") << "not the code page this run is for";
    }
    for (const LookupCase& c : LookupCases()) {
        OpenedIni ini(c.file);
        const ExpectedLookup& expected = c.Under(doubleByte);
        const StringAnswer answer = GetString(ini.name(), c.section, c.key);
        EXPECT_EQ(answer.result, expected.result) << c.what;
        EXPECT_EQ(answer.value, expected.value) << c.what;
    }
}

// Not NUL, so an untouched byte cannot pass for a written terminator.
constexpr char kUntouched = '#';
constexpr uint32_t kUntouchedSize = 0xDEADBEEF;
// Size 0 cannot be the mark, because a present buffer of size 0 is a case of its own.
constexpr uint32_t kNoBuffer = 0xFFFFFFFF;  // marks a case without a buffer

struct SizeCase {
    const char* what;
    std::string value;    // the bytes after "k=" up to the CR
    uint32_t bufferSize;  // kNoBuffer: buffer absent
    bool withRequiredSize;
    tagKWINIFILERESULT result;
    // Compared over its own length only, so the last byte decides: NUL shows termination, "#"
    // shows that writing stopped before it.
    std::string buffer;     // expected start of the buffer
    uint32_t requiredSize;  // expected, or kUntouchedSize
};

// The required size is the untrimmed length plus 1: 6 for "abcde" and 7 for "123" with three
// spaces. A buffer of 5 receives "abcd", size - 1 bytes, and no terminator. The size is reported
// when the buffer is too small or absent, and stays untouched on success with a buffer.
const SizeCase kSizeCases[] = {
    {"fits with one byte to spare", "abcde", 7, true, OK, "abcde\0"s, kUntouchedSize},
    {"exactly size - 1 bytes fit", "abcde", 6, true, OK, "abcde\0"s, kUntouchedSize},
    {"one byte longer does not", "abcde", 5, true, KWINIFILE_BUFFERTOOSMALL, "abcd#", 6},
    {"too small without a size pointer", "abcde", 5, false, KWINIFILE_BUFFERTOOSMALL, "abcd#",
     kUntouchedSize},
    {"trailing spaces count for the fit", "123   ", 4, true, KWINIFILE_BUFFERTOOSMALL, "123#", 7},
    {"trailing spaces are removed once it fits", "123   ", 7, true, OK, "123\0"s, kUntouchedSize},
    {"an empty value needs one byte", "", 1, true, OK, "\0"s, kUntouchedSize},
    {"an empty value and size 0", "", 0, true, KWINIFILE_BUFFERTOOSMALL, "#", 1},
    {"the size query", "abcde", kNoBuffer, true, OK, "", 6},
    {"the size query of an empty value", "", kNoBuffer, true, OK, "", 1},
    {"neither buffer nor size pointer", "abcde", kNoBuffer, false, KWINIFILE_INVALIDARG, "",
     kUntouchedSize},
    {"size counts bytes up to the CR, a NUL included", "ab\0cd"s, kNoBuffer, true, OK, "", 6},
};

TEST(StringQuery, FollowsTheBufferSizeProtocol) {
    for (const SizeCase& c : kSizeCases) {
        OpenedIni ini("[A]\r\nk=" + c.value + "\r\n");
        // Longer than the largest size in the table, 7, so the bytes past the stated size can show
        // a stray write.
        std::vector<char> buffer(16, kUntouched);
        uint32_t required = kUntouchedSize;
        const bool withBuffer = c.bufferSize != kNoBuffer;
        const tagKWINIFILERESULT result = KwIniFileGetString(
            ini.name(), "A", "k", withBuffer ? buffer.data() : nullptr,
            withBuffer ? c.bufferSize : 0, c.withRequiredSize ? &required : nullptr);
        EXPECT_EQ(result, c.result) << c.what;
        // Built with an explicit length so that NUL bytes take part in the comparison.
        EXPECT_EQ(std::string(buffer.data(), c.buffer.size()), c.buffer) << c.what;
        EXPECT_EQ(required, c.requiredSize) << c.what;
    }
}

// A nonzero size with no buffer is read as no buffer at all: never written
// through, answered as the size query.
TEST(StringQuery, AbsentBufferWithANonzeroSizeIsASizeQuery) {
    OpenedIni ini("[A]\r\nk=abc\r\n");
    uint32_t required = kUntouchedSize;
    EXPECT_EQ(KwIniFileGetString(ini.name(), "A", "k", nullptr, 100, &required), KWINIFILE_OK);
    EXPECT_EQ(required, 4u);
    EXPECT_EQ(KwIniFileGetString(ini.name(), "A", "k", nullptr, 100, nullptr),
              KWINIFILE_INVALIDARG);
}

TEST(StringQuery, FailuresLeaveBothOutputsUntouched) {
    OpenedIni ini("[A]\r\nk=abc\r\n");
    const struct {
        const char* file;
        const char* section;
        const char* key;
    } cases[] = {
        {"not-open.ini", "A", "k"},
        {ini.name(), "B", "k"},
        {ini.name(), "A", "q"},
    };
    for (const auto& c : cases) {
        char buffer[8] = "#######";
        uint32_t required = kUntouchedSize;
        // Size 1 is too small for "abc", so a lookup that wrongly found k would answer
        // BUFFERTOOSMALL and change required.
        EXPECT_EQ(KwIniFileGetString(c.file, c.section, c.key, buffer, 1, &required),
                  KWINIFILE_FAILED);
        EXPECT_STREQ(buffer, "#######");
        EXPECT_EQ(required, kUntouchedSize);
    }
}

}  // namespace
}  // namespace kwinifile_test
