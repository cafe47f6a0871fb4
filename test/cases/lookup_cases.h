/* SPDX-License-Identifier: MIT */
// The INI rules as lookups: for each, the answer KwIniFileGetString gives
// under a single-byte and under a double-byte code page (932), and the
// reason kwini why must give first. The string-query tests hold the library
// to the answers, kwini's tests hold kwini to the library and the reasons.
#ifndef KWINIFILE_TEST_CASES_LOOKUP_CASES_H
#define KWINIFILE_TEST_CASES_LOOKUP_CASES_H

#include "kwinifile.h"

#include <string>
#include <vector>

namespace kwinifile_test {

struct ExpectedLookup {
    tagKWINIFILERESULT result;  // KWINIFILE_OK when found, else KWINIFILE_FAILED
    std::string value;          // the string handed out, "" unless found
    // The code of kwini why's first reason; "" when found without a note.
    const char* reason;
};

struct LookupCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    ExpectedLookup singleByte;
    ExpectedLookup doubleByte;

    const ExpectedLookup& Under(bool doubleByteCodePage) const {
        return doubleByteCodePage ? doubleByte : singleByte;
    }
};

const std::vector<LookupCase>& LookupCases();

}  // namespace kwinifile_test

#endif
