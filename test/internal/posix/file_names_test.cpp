// SPDX-License-Identifier: MIT
// File names on POSIX match without regard to case for A-Z alone: the bytes
// beside the letters (@ [ \ ] ^ _ `  { | } ~) and every other byte only
// match themselves, whatever the locale.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

using kwinifile::platform::FileNamesMatch;

bool SameLetterInEitherCase(char a, char b) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const auto at = [&](const std::string& letters, char c) { return letters.find(c); };
    return (at(upper, a) != std::string::npos && at(upper, a) == at(lower, b)) ||
           (at(lower, a) != std::string::npos && at(lower, a) == at(upper, b));
}

TEST(PosixFileNames, EveryPrintableByteAgainstEveryOther) {
    for (int a = 0x20; a <= 0x7E; ++a) {
        for (int b = 0x20; b <= 0x7E; ++b) {
            const std::string left = std::string("dir/") + char(a) + ".ini";
            const std::string right = std::string("dir/") + char(b) + ".ini";
            const bool expected = a == b || SameLetterInEitherCase(char(a), char(b));
            EXPECT_EQ(FileNamesMatch(left.c_str(), right.c_str()), expected)
                << left << " " << right;
        }
    }
}

TEST(PosixFileNames, WholeNamesMatch) {
    struct Case {
        const char* left;
        const char* right;
        bool match;
    };
    const Case cases[] = {
        {"/etc/App.INI", "/etc/app.ini", true}, {"/etc/app.ini", "/etc/app.ini.bak", false},
        {"/etc/app", "/etc/app.ini", false},    {"", "", true},
        {"\xC4.ini", "\xE4.ini", false},  // Latin-1 letters are bytes like any other
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNamesMatch(c.left, c.right), c.match) << c.left << " " << c.right;
        EXPECT_EQ(FileNamesMatch(c.right, c.left), c.match) << c.right << " " << c.left;
    }
}

}  // namespace
}  // namespace kwinifile_test
