// KwIniFileGetString: the INI rules and the buffer-size protocol.
#include "kwinifile.h"
#include "opened_ini.h"
#include "os_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

struct LookupCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    tagKWINIFILERESULT result;
    std::string value;
};

// The same answers under every code page.
const LookupCase kLookups[] = {
    {"plain key", "[Display]\r\nWidth=640\r\nHeight=480\r\n", "Display", "Height", OK, "480"},
    {"header on the first line, value on the unterminated last line", "[A]\r\nk=last", "A", "k",
     OK, "last"},
    {"trailing spaces go, leading blanks and tabs stay", "[A]\r\nk= \t a b \t  \r\n", "A", "k",
     OK, " \t a b \t"},
    {"spaces only give the empty string", "[A]\r\nk=    \r\n", "A", "k", OK, ""},
    {"empty value", "[A]\r\nk=\r\n", "A", "k", OK, ""},
    {"a lone LF stays in the value", "[A]\r\nk=one\ntwo\r\n", "A", "k", OK, "one\ntwo"},
    {"quotes, comment marks and backslashes are value bytes", "[A]\r\nk=\"a\" ;b #c \\n\r\n",
     "A", "k", OK, "\"a\" ;b #c \\n"},
    {"an equals sign in the value", "[A]\r\nk=a=b\r\n", "A", "k", OK, "a=b"},
    {"anything may follow the closing bracket", "[A] ; note\r\nk=v\r\n", "A", "k", OK, "v"},
    {"the first key line counts", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", OK, "1"},
    {"a key sharing a prefix is another key", "[A]\r\nkey2=1\r\nkey=2\r\n", "A", "key", OK, "2"},
    {"a section sharing a prefix is another section", "[AB]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k",
     OK, "2"},
    {"the same key before the section does not count", "[B]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k",
     OK, "2"},
    {"the last section runs to the end", "[A]\r\nx=1\r\n[B]\r\ny=2\r\nk=3", "B", "k", OK, "3"},
    {"empty section and key names", "[]\r\n=v\r\n", "", "", OK, "v"},
    {"high bytes are copied unchanged", "[A]\r\nk=\xE9t\xE9\r\n", "A", "k", OK, "\xE9t\xE9"},
    {"a NUL byte inside the value ends the string", "[A]\r\nk=ab\0cd\r\n"s, "A", "k", OK, "ab"},

    {"LF-only line ends", "[A]\nk=v\n", "A", "k", FAILED, ""},
    {"CR-only line ends", "[A]\rk=v\r", "A", "k", FAILED, ""},
    {"a byte-order mark hides the first header", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", FAILED,
     ""},
    {"UTF-16 text", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s, "A", "k", FAILED, ""},
    {"a NUL byte ends the searchable text", "[A]\r\nx=1\r\n\0[B]\r\nk=v\r\n"s, "B", "k", FAILED,
     ""},
    {"a line starting with [ ends the section", "[A]\r\nx=1\r\n[not a header\r\nk=v\r\n", "A",
     "k", FAILED, ""},
    {"a key of a later section", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n", "A", "k", FAILED, ""},
    {"a key under a second header of the section", "[A]\r\nx=1\r\n[B]\r\n[A]\r\nk=v\r\n", "A",
     "k", FAILED, ""},
    {"a blank before the equals sign", "[A]\r\nk =v\r\n", "A", "k", FAILED, ""},
    {"an indented key line", "[A]\r\n k=v\r\n", "A", "k", FAILED, ""},
    {"a key in another letter case", "[A]\r\nK=v\r\n", "A", "k", FAILED, ""},
    {"a section in another letter case", "[a]\r\nk=v\r\n", "A", "k", FAILED, ""},
    {"blanks inside the brackets", "[ A ]\r\nk=v\r\n", "A", "k", FAILED, ""},
    {"lines before the first header", "k=v\r\n[A]\r\nx=1\r\n", "A", "k", FAILED, ""},
    {"no such section", "[A]\r\nk=v\r\n", "B", "k", FAILED, ""},
    {"no such key", "[A]\r\nk=v\r\n", "A", "q", FAILED, ""},
};

TEST(StringQuery, ReadsTheIniRules) {
    for (const LookupCase& c : kLookups) {
        OpenedIni ini(c.file);
        const StringAnswer answer = GetString(ini.name(), c.section, c.key);
        EXPECT_EQ(answer.result, c.result) << c.what;
        EXPECT_EQ(answer.value, c.value) << c.what;
    }
}

struct CodePageCase {
    const char* what;
    std::string file;
    const char* key;
    StringAnswer singleByte;
    StringAnswer doubleByte;
};

// 0x81 and 0x82 are lead bytes of code page 932 and letters of 1252.
const CodePageCase kCodePageCases[] = {
    {"a lead byte at a line's end joins the CR, hiding the next line",
     "[A]\r\nx=\x82\r\nk=v\r\n", "k", {OK, "v"}, {FAILED, ""}},
    {"a header after such a line does not end the section",
     "[A]\r\nx=\x81\r\n[B]\r\nk=v\r\n", "k", {FAILED, ""}, {OK, "v"}},
    {"a header after such a line is not a header", "x=\x81\r\n[A]\r\nk=v\r\n", "k", {OK, "v"},
     {FAILED, ""}},
    {"two-byte characters are copied unchanged", "[A]\r\nk=\x82\xA0\x82\xA2 \r\n", "k",
     {OK, "\x82\xA0\x82\xA2"}, {OK, "\x82\xA0\x82\xA2"}},
    {"a lead byte before a NUL does not step past it",
     "[A]\r\nx=\x81\0\r\nk=v\r\n"s, "k", {FAILED, ""}, {FAILED, ""}},
};

TEST(StringQuery, StepsOverDoubleByteCharactersOfTheCodePage) {
    const bool doubleByte = AnsiCodePageIsDoubleByte();
    // A missing locale would quietly give a single-byte code page instead.
    if (const char* meant = std::getenv("KWINIFILE_TEST_DOUBLE_BYTE")) {
        ASSERT_EQ(doubleByte, std::string(meant) == "1") << "not the code page this run is for";
    }
    for (const CodePageCase& c : kCodePageCases) {
        OpenedIni ini(c.file);
        const StringAnswer& expected = doubleByte ? c.doubleByte : c.singleByte;
        const StringAnswer answer = GetString(ini.name(), "A", c.key);
        EXPECT_EQ(answer.result, expected.result) << c.what;
        EXPECT_EQ(answer.value, expected.value) << c.what;
    }
}

constexpr char kUntouched = '#';
constexpr uint32_t kUntouchedSize = 0xDEADBEEF;
constexpr uint32_t kNoBuffer = 0xFFFFFFFF;  // marks a case without a buffer

struct SizeCase {
    const char* what;
    std::string value;           // the bytes after "k=" up to the CR
    uint32_t bufferSize;         // kNoBuffer: buffer absent
    bool withRequiredSize;
    tagKWINIFILERESULT result;
    std::string buffer;          // expected start of the buffer
    uint32_t requiredSize;       // expected, or kUntouchedSize
};

const SizeCase kSizeCases[] = {
    {"fits with one byte to spare", "abcde", 7, true, OK, "abcde\0"s, kUntouchedSize},
    {"exactly size - 1 bytes fit", "abcde", 6, true, OK, "abcde\0"s, kUntouchedSize},
    {"one byte longer does not", "abcde", 5, true, KWINIFILE_BUFFERTOOSMALL, "abcd#", 6},
    {"too small without a size pointer", "abcde", 5, false, KWINIFILE_BUFFERTOOSMALL, "abcd#",
     kUntouchedSize},
    {"trailing spaces count for the fit", "123   ", 4, true, KWINIFILE_BUFFERTOOSMALL, "123#", 7},
    {"trailing spaces are removed once it fits", "123   ", 7, true, OK, "123\0"s,
     kUntouchedSize},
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
        std::vector<char> buffer(16, kUntouched);
        uint32_t required = kUntouchedSize;
        const bool withBuffer = c.bufferSize != kNoBuffer;
        const tagKWINIFILERESULT result = KwIniFileGetString(
            ini.name(), "A", "k", withBuffer ? buffer.data() : nullptr,
            withBuffer ? c.bufferSize : 0, c.withRequiredSize ? &required : nullptr);
        EXPECT_EQ(result, c.result) << c.what;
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
        EXPECT_EQ(KwIniFileGetString(c.file, c.section, c.key, buffer, 1, &required),
                  KWINIFILE_FAILED);
        EXPECT_STREQ(buffer, "#######");
        EXPECT_EQ(required, kUntouchedSize);
    }
}

}  // namespace
}  // namespace kwinifile_test
