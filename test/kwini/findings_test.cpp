// SPDX-License-Identifier: MIT
// The catalogue of findings: each code once, found by its own entry, and
// each told in the manual page with the catalogue's summary.
#include "analysis/findings.h"

#include "manual_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kwinifile_test {
namespace {

TEST(Findings, EachCodeIsOnceInTheCatalogueAndInTheManual) {
    const std::string manual = ManualText();
    ASSERT_FALSE(manual.empty());

    std::size_t count = 0;
    const kwini::FindingEntry* table = kwini::FindingTable(&count);
    std::set<std::string> codes;
    for (std::size_t i = 0; i < count; ++i) {
        const kwini::FindingEntry& entry = table[i];
        EXPECT_EQ(static_cast<std::size_t>(entry.finding), i) << entry.code;
        EXPECT_STREQ(kwini::CodeOf(entry.finding), entry.code);
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.code << " twice";
        std::string roff = entry.code;
        for (std::size_t at = 0; (at = roff.find('-', at)) != std::string::npos; at += 2)
            roff.replace(at, 1, "\\-");
        EXPECT_NE(manual.find(".B " + roff + "\n" + entry.summary + ".\n"), std::string::npos)
            << entry.code << " is not in the manual with its summary";
    }
}

}  // namespace
}  // namespace kwinifile_test
