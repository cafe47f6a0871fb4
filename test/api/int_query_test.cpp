// SPDX-License-Identifier: MIT
// KwIniFileGetInt and KwIniFileGetIntWithDefault.
#include "kwinifile.h"
#include "opened_ini.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

struct NumberCase {
    std::string value;  // the bytes after "k=" up to the CR
    int32_t number;
};

// Leading white space, then at most one sign, then decimal digits up to the first other byte:
// "3.9" gives 3, "0x1A" stops at the x and gives 0. Text without digits still succeeds, with 0.
// Numbers outside the int32_t range clamp to its nearest end, so 4294967296 gives 2147483647
// instead of wrapping to 0.
const NumberCase kNumbers[] = {
    {"42", 42},
    {"+7", 7},
    {"-15", -15},
    {"  \t42", 42},
    {"\x0B\x0C"
     "9",
     9},
    {"42abc", 42},
    {"3.9", 3},
    {"010", 10},
    {"0x1A", 0},
    {"", 0},
    {"abc", 0},
    {"-", 0},
    {"+", 0},
    {"- 5", 0},
    {"--5", 0},
    {"+-5", 0},
    {"\xA0"
     "5",
     0},  // bytes from 0x80 up are never white space
    {"2147483647", 2147483647},
    {"2147483648", 2147483647},
    {"-2147483648", INT32_MIN},
    {"-2147483649", INT32_MIN},
    {"4294967295", 2147483647},
    {"4294967296", 2147483647},
    {"-4294967296", INT32_MIN},
    {"99999999999", 2147483647},
    {"-99999999999", INT32_MIN},
    {"00000000000000000000000000012", 12},
    {"7" + std::string(30, ' '), 7},  // 31 bytes, trailing spaces counted
};

TEST(IntQuery, ConvertsDecimalText) {
    for (const NumberCase& c : kNumbers) {
        OpenedIni ini("[A]\r\nk=" + c.value + "\r\n");
        // No row expects 12345, so a call that reports success without storing a number fails the
        // next check.
        int32_t number = 12345;
        EXPECT_EQ(KwIniFileGetInt(ini.name(), "A", "k", &number), KWINIFILE_OK) << c.value;
        EXPECT_EQ(number, c.number) << c.value;
        // Rows such as "abc" must give 0 here, not the default, because the query itself succeeds.
        EXPECT_EQ(KwIniFileGetIntWithDefault(ini.name(), "A", "k", 12345), c.number) << c.value;
    }
}

struct RefusalCase {
    const char* what;
    std::string file;
    // When set, this is passed as the section to query; the file name then comes from the opened
    // file.
    const char* openName;  // nullptr: query a name that is not open
    tagKWINIFILERESULT result;
};

TEST(IntQuery, RefusalsLeaveTheIntegerAndGiveTheDefault) {
    // The limit counts bytes before trailing spaces are dropped: "7" and 31 spaces make 32 and are
    // refused, while 31 bytes pass in kNumbers.
    const RefusalCase cases[] = {
        {"32 bytes of digits", "[A]\r\nk=" + std::string(32, '1') + "\r\n", "A",
         KWINIFILE_BUFFERTOOSMALL},
        {"32 bytes, most of them trailing spaces", "[A]\r\nk=7" + std::string(31, ' ') + "\r\n",
         "A", KWINIFILE_BUFFERTOOSMALL},
        {"missing key", "[A]\r\nq=1\r\n", "A", KWINIFILE_FAILED},
        {"missing section", "[A]\r\nk=1\r\n", "B", KWINIFILE_FAILED},
        {"name not open", "[A]\r\nk=1\r\n", nullptr, KWINIFILE_FAILED},
    };
    for (const RefusalCase& c : cases) {
        OpenedIni ini(c.file);
        const char* name = c.openName ? ini.name() : "not-open.ini";
        const char* section = c.openName ? c.openName : "A";
        int32_t number = 12345;
        EXPECT_EQ(KwIniFileGetInt(name, section, "k", &number), c.result) << c.what;
        EXPECT_EQ(number, 12345) << c.what;
        EXPECT_EQ(KwIniFileGetIntWithDefault(name, section, "k", -77), -77) << c.what;
    }
}

TEST(IntQuery, FindsTheValueByTheStringRules) {
    // In [B], "k =2" is passed over because the space before the equals sign belongs to the key
    // name.
    OpenedIni ini("[A]\r\nk=1\r\n[B]\r\nk =2\r\nk=3   \r\n[C]\r\nk=4\r\n");
    EXPECT_EQ(KwIniFileGetIntWithDefault(ini.name(), "B", "k", 0), 3);
    EXPECT_EQ(KwIniFileGetIntWithDefault(ini.name(), "C", "k", 0), 4);
}

}  // namespace
}  // namespace kwinifile_test
