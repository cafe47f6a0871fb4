// SPDX-License-Identifier: MIT
// Files, names and arguments no friendly client would pass: each gives a
// defined result, never a crash, a hang or a write past a buffer. The tests
// whose names hold "Giant" need large files; memcheck runs skip them.
#include "kwinifile.h"
#include "opened_ini.h"
#include "os_services.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

// A row pairs the bytes of a text with one query of it. The bytes are a std::string because
// several rows hold NULs, at which a plain C string would end; no section or key here contains
// one.
struct HostileFile {
    const char* what;
    std::string bytes;
    const char* section;
    const char* key;
    StringAnswer expected;  // the same under every code page
};

// 0x81 is a lead byte of code page 932: a search that trusted it to have a
// follower would step past the end of the text.
const HostileFile kFiles[] = {
    {"only NUL bytes", std::string(1 << 16, '\0'), "", "", {FAILED, ""}},
    {"NUL bytes before a header", std::string(100, '\0') + "[A]\r\nk=v\r\n", "A", "k",
     {FAILED, ""}},
    {"a lead byte ends the file inside a value", "[A]\r\nk=\x81", "A", "k", {OK, "\x81"}},
    {"a lead byte alone on the last line", "[A]\r\nk=v\r\n\x81", "A", "k", {OK, "v"}},
    {"a lead byte ends the file inside a header", "[A]\r\nk=v\r\n[\x81", "A", "k", {OK, "v"}},
    {"a lead byte and a NUL end the file", "[A]\r\nk=v\x81\0"s, "A", "k", {OK, "v\x81"}},
    {"a section named by a lead byte", "[\x81]\r\nk=v\r\n", "\x81", "k", {OK, "v"}},
};

// Each row gets an OpenedIni of its own, so no row sees another's text. EXPECT lets the remaining
// rows run after a mismatch. The value is compared on refused rows too, where it must come back
// empty.
TEST(HostileInput, FileContents) {
    for (const HostileFile& c : kFiles) {
        OpenedIni ini(c.bytes);
        const StringAnswer answer = GetString(ini.name(), c.section, c.key);
        EXPECT_EQ(answer.result, c.expected.result) << c.what;
        EXPECT_EQ(answer.value, c.expected.value) << c.what;
    }
}

// The value is 3,145,728 letters and two trailing spaces, 3,145,730 bytes in all. The space a
// caller must offer counts those spaces and a NUL, so needed is 3,145,731, although the string
// handed back is two bytes shorter.
TEST(HostileInput, MegabyteValuesAndNames) {
    const std::string section(2 << 20, 's');
    const std::string key(1 << 20, 'k');
    const std::string value = std::string(3 << 20, 'v') + "  ";
    OpenedIni ini("[" + section + "]\r\n" + key + "=" + value + "\r\n");
    const uint32_t needed = static_cast<uint32_t>(value.size() + 1);

    // Asking for the size alone: no buffer and size 0 is a success, not a buffer that is too
    // small, as long as there is a place for the count.
    uint32_t required = 0;
    EXPECT_EQ(KwIniFileGetString(ini.name(), section.c_str(), key.c_str(), nullptr, 0, &required),
              OK);
    EXPECT_EQ(required, needed);
    // One byte more than the call is told of, as a guard: index needed must still hold '#'
    // afterwards.
    std::vector<char> buffer(needed + 1, '#');
    EXPECT_EQ(KwIniFileGetString(ini.name(), section.c_str(), key.c_str(), buffer.data(), needed,
                                 nullptr),
              OK);
    // Reading up to the first NUL shows that the two trailing spaces are gone from the result,
    // though they counted towards the size.
    EXPECT_EQ(std::string(buffer.data()), value.substr(0, value.size() - 2));
    EXPECT_EQ(buffer[needed], '#') << "written past the size given";

    // Now one byte too few. With a size of 3,145,730 the call still copies the first 3,145,729
    // bytes of the value, then leaves the last byte it was allowed as it was.
    buffer.assign(needed, '#');
    EXPECT_EQ(KwIniFileGetString(ini.name(), section.c_str(), key.c_str(), buffer.data(),
                                 needed - 1, nullptr),
              TOOSMALL);
    // The length is passed explicitly because the cut-off copy has no NUL; reading it as a C
    // string would run on past the buffer.
    EXPECT_EQ(std::string(buffer.data(), needed - 2), value.substr(0, needed - 2));
    EXPECT_EQ(buffer[needed - 2], '#') << "a terminator, or written past the size given";
    int32_t number = 5;
    // The integer query refuses a value this long instead of converting a part of it, and the
    // caller's number keeps its 5.
    EXPECT_EQ(KwIniFileGetInt(ini.name(), section.c_str(), key.c_str(), &number), TOOSMALL);
    EXPECT_EQ(number, 5);
}

// About 20.8 million bytes of short sections. Each number equals its section's index, so an answer
// from the wrong section shows at once, and the default of -1 is a number no section holds. The
// name s1000000 is absent although s100000, a prefix of it, exists. A key missing from s0 must
// fail even though 999,999 later sections follow.
TEST(HostileInput, GiantFileOfAMillionSections) {
    std::string bytes;
    for (int i = 0; i < 1000000; ++i) bytes += "[s" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    OpenedIni ini(bytes);
    EXPECT_EQ(KwIniFileGetIntWithDefault(ini.name(), "s999999", "k", -1), 999999);
    EXPECT_EQ(KwIniFileGetIntWithDefault(ini.name(), "s0", "k", -1), 0);
    EXPECT_EQ(GetString(ini.name(), "s1000000", "k").result, FAILED);
    EXPECT_EQ(GetString(ini.name(), "s0", "missing").result, FAILED);
}

// One section of 1,638,399 filler lines with the wanted key behind them, so both queries have to
// pass over all of the filler: one to reach the key, the other to find that there is none.
TEST(HostileInput, GiantKeyAtTheEndOf100Megabytes) {
    // Exactly 64 bytes with its CR and LF, the margin that the loop below keeps free.
    const std::string line = "x=" + std::string(60, 'y') + "\r\n";
    std::string bytes = "[A]\r\n";
    // Filling stops at 104,857,541 bytes and the last line adds 7, which stays within the
    // 104,857,600 reserved, so the string is not reallocated and copied on the way.
    bytes.reserve(100 << 20);
    while (bytes.size() < (100 << 20) - 64) bytes += line;
    // No line end follows, so the end of the text has to end the value.
    bytes += "last=42";
    OpenedIni ini(bytes);
    EXPECT_EQ(KwIniFileGetIntWithDefault(ini.name(), "A", "last", -1), 42);
    EXPECT_EQ(GetString(ini.name(), "A", "missing").result, FAILED);
}

// An open that is refused must leave nothing behind: the close and the query that follow have to
// fail as well.
TEST(HostileInput, FileNamesThatNameNoIniFile) {
    std::vector<std::string> names = {"", std::string(40000, 'a'), std::string(1 << 20, 'b')};
    for (const std::string& device : DeviceNames()) names.push_back(device);
    for (const std::string& name : names) {
        // Keeps a failure message short, since one of these names is a megabyte long.
        const std::string shown = name.substr(0, 40);
        EXPECT_EQ(KwIniFileOpen(name.c_str()), FAILED) << shown;
        EXPECT_EQ(KwIniFileClose(name.c_str()), FAILED) << shown;
        EXPECT_EQ(GetString(name.c_str(), "A", "k").result, FAILED) << shown;
    }
}

// An entry is open, so that a name would be compared with it. An absent
// section or key asks the string query for a list (the list tests), not the
// integer queries.
TEST(HostileInput, AbsentArgumentsAreRefused) {
    OpenedIni ini("[A]\r\nk=7\r\n");
    const char* f = ini.name();
    char buffer[4] = "##";
    uint32_t required = 99;
    int32_t number = 5;
    const struct {
        const char* what;
        tagKWINIFILERESULT result;
        tagKWINIFILERESULT expected;
    } cases[] = {
        {"open without a name", KwIniFileOpen(nullptr), FAILED},
        {"close without a name", KwIniFileClose(nullptr), FAILED},
        {"string without a name", KwIniFileGetString(nullptr, "A", "k", buffer, 4, &required),
         INVALIDARG},
        {"integer without a name", KwIniFileGetInt(nullptr, "A", "k", &number), INVALIDARG},
        {"integer without a section", KwIniFileGetInt(f, nullptr, "k", &number), INVALIDARG},
        {"integer without a key", KwIniFileGetInt(f, "A", nullptr, &number), INVALIDARG},
        {"integer without a place for it", KwIniFileGetInt(f, "A", "k", nullptr), INVALIDARG},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_STREQ(buffer, "##");
    EXPECT_EQ(required, 99u);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(KwIniFileGetIntWithDefault(nullptr, "A", "k", -4), -4);
    EXPECT_EQ(KwIniFileGetIntWithDefault(f, nullptr, "k", -4), -4);
    EXPECT_EQ(KwIniFileGetIntWithDefault(f, "A", nullptr, -4), -4);
    EXPECT_EQ(KwIniFileGetIntWithDefault(f, "A", "k", -4), 7) << "the file stayed open";
}

// The largest size says nothing about the buffer: only the value and its NUL
// are ever written.
TEST(HostileInput, ExtremeBufferSizes) {
    // The value is "abc" and a space, so the full size is 4 + 1 = 5 bytes, the count the rows
    // expect wherever one is given.
    OpenedIni ini("[A]\r\nk=abc \r\n");
    const struct {
        const char* what;
        bool withBuffer;
        uint32_t size;
        bool withRequired;
        tagKWINIFILERESULT result;
        std::string start;         // what the buffer begins with
        std::size_t untouchedFrom;  // and from where it holds only what it held
        // 99 is the mark set before the call. The second row expects it back although a place for
        // the count is passed: a copy that succeeds leaves the count alone.
        uint32_t required;
    } cases[] = {
        {"size 0", true, 0, true, TOOSMALL, "", 0, 5},
        {"largest size", true, 0xFFFFFFFF, true, OK, "abc\0"s, 5, 99},
        {"largest size, no buffer", false, 0xFFFFFFFF, true, OK, "", 0, 5},
        {"largest size, neither output", false, 0xFFFFFFFF, false, INVALIDARG, "", 0, 99},
    };
    for (const auto& c : cases) {
        // Eight real bytes, whatever size the row claims, so filling up to the claimed size would
        // run off the end.
        std::string buffer(8, '#');
        uint32_t required = 99;
        EXPECT_EQ(KwIniFileGetString(ini.name(), "A", "k", c.withBuffer ? &buffer[0] : nullptr,
                                     c.size, c.withRequired ? &required : nullptr),
                  c.result)
            << c.what;
        // The expected "abc\0" is four bytes long, so this also checks the terminator. Index 4 is
        // left unchecked in that row, since it lies within the 5 bytes needed; from index 5 on
        // nothing may change.
        EXPECT_EQ(buffer.substr(0, c.start.size()), c.start) << c.what;
        EXPECT_EQ(buffer.substr(c.untouchedFrom), std::string(8 - c.untouchedFrom, '#')) << c.what;
        EXPECT_EQ(required, c.required) << c.what;
    }
}

}  // namespace
}  // namespace kwinifile_test
