// The lookups kwini why must judge as the library does, each with the reason
// it is to give first: every case of the library's own string-query table,
// the code-page cases, and the traps that why explains.
#ifndef KWINIFILE_TEST_KWINI_LOOKUP_CASES_H
#define KWINIFILE_TEST_KWINI_LOOKUP_CASES_H

#include <string>
#include <vector>

namespace kwinifile_test {

struct ExplainedLookup {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    // The first reason's code under a single-byte and a double-byte code
    // page; "" when found without a note.
    const char* singleByteReason;
    const char* doubleByteReason;
};

const std::vector<ExplainedLookup>& ExplainedLookups();

}  // namespace kwinifile_test

#endif
