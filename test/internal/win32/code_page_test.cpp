// SPDX-License-Identifier: MIT
// The lead bytes the library took at load, against the system's own answer
// for every byte of the ANSI code page the test runs under.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

namespace kwinifile_test {
namespace {

TEST(AnsiCodePage, LeadBytesAreTheSystemsOwn) {
    const UINT codePage = GetACP();
    if (const char* meant = std::getenv("KWINIFILE_TEST_CODE_PAGE"))
        ASSERT_EQ(codePage, static_cast<UINT>(std::atoi(meant)))
            << "the locale gave another code page";
    const kwinifile::platform::LeadByteSet& lead = kwinifile::platform::AnsiLeadBytes();
    bool anyLead = false;
    for (int b = 0; b < 256; ++b) {
        const bool system = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b)) != FALSE;
        EXPECT_EQ(lead.isLead[b], system) << "byte " << b << " in code page " << codePage;
        anyLead = anyLead || system;
    }
    EXPECT_EQ(lead.any, anyLead);
}

}  // namespace
}  // namespace kwinifile_test
