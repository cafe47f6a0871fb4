// SPDX-License-Identifier: MIT
// File names on POSIX match byte for byte, as the file system tells them
// apart: letters in another case, Latin-1 letters and every other byte only
// match themselves, whatever the locale.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

using kwinifile::platform::FileNamesMatch;

TEST(PosixFileNames, EveryPrintableByteMatchesItselfAlone) {
    for (int a = 0x20; a <= 0x7E; ++a) {
        for (int b = 0x20; b <= 0x7E; ++b) {
            const std::string left = std::string("dir/") + char(a) + ".ini";
            const std::string right = std::string("dir/") + char(b) + ".ini";
            EXPECT_EQ(FileNamesMatch(left.c_str(), right.c_str()), a == b) << left << " " << right;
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
        {"/etc/app.ini", "/etc/app.ini", true},
        {"/etc/App.INI", "/etc/app.ini", false},
        {"/etc/app.ini", "/etc/app.ini.bak", false},
        {"/etc/app", "/etc/app.ini", false},
        {"", "", true},
        {"\xC4.ini", "\xE4.ini", false},
        {"\xC4.ini", "\xC4.ini", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNamesMatch(c.left, c.right), c.match) << c.left << " " << c.right;
        EXPECT_EQ(FileNamesMatch(c.right, c.left), c.match) << c.right << " " << c.left;
    }
}

}  // namespace
}  // namespace kwinifile_test
