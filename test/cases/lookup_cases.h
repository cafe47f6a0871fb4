/* SPDX-License-Identifier: MIT */
// The INI rules as lookups: for each, the answer KwIniFileGetString gives
// under a single-byte and under a double-byte code page (932), and the
// reason kwini why must give first. The string-query tests hold the library
// to the answers, kwini's tests hold kwini to the library and the reasons.
// Then the lists of sections and keys that KwIniFileGetString gives for an
// absent section or key, under both kinds of code page, which the list
// tests hold the library and the reference lookup to.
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

// What KwIniFileGetString lists: KWINIFILE_OK and the names in order, or
// KWINIFILE_FAILED and none.
struct ExpectedList {
    tagKWINIFILERESULT result;
    std::vector<std::string> names;

    // The bytes handed out: each name and a NUL, then one more NUL.
    std::string Bytes() const {
        std::string bytes;
        for (const std::string& name : names) bytes += name + '\0';
        return bytes + '\0';
    }
};

// A list asked of a file: the section list when section is nullptr, else the
// key list of section.
struct ListCase {
    const char* what;
    std::string file;
    const char* section;
    ExpectedList singleByte;
    ExpectedList doubleByte;

    const ExpectedList& Under(bool doubleByteCodePage) const {
        return doubleByteCodePage ? doubleByte : singleByte;
    }
};

const std::vector<ListCase>& ListCases();

}  // namespace kwinifile_test

#endif
