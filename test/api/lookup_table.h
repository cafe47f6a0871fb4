// The INI rules as lookups and the answers KwIniFileGetString gives them.
// The string-query tests hold the library to these answers, and kwini's
// tests check that kwini why judges every case as the library does.
#ifndef KWINIFILE_TEST_API_LOOKUP_TABLE_H
#define KWINIFILE_TEST_API_LOOKUP_TABLE_H

#include "opened_ini.h"

#include <string>
#include <vector>

namespace kwinifile_test {

struct LookupCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    tagKWINIFILERESULT result;
    std::string value;
};

// Lookups with the same answer under every code page.
const std::vector<LookupCase>& LookupCases();

// A lookup of key in section "A" whose answer depends on the code page.
struct CodePageCase {
    const char* what;
    std::string file;
    const char* key;
    StringAnswer singleByte;
    StringAnswer doubleByte;
};

const std::vector<CodePageCase>& CodePageCases();

}  // namespace kwinifile_test

#endif
