/* SPDX-License-Identifier: MIT */
// INI files written for a test and opened through the library.
#ifndef KWINIFILE_TEST_API_OPENED_INI_H
#define KWINIFILE_TEST_API_OPENED_INI_H

#include "kwinifile.h"
#include "scratch_files.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace kwinifile_test {

// Short names, so that tables of expected results stay one case a line.
constexpr tagKWINIFILERESULT OK = KWINIFILE_OK;
constexpr tagKWINIFILERESULT TOOSMALL = KWINIFILE_BUFFERTOOSMALL;
constexpr tagKWINIFILERESULT FAILED = KWINIFILE_FAILED;
constexpr tagKWINIFILERESULT INVALIDARG = KWINIFILE_INVALIDARG;

// Writes bytes to a file and opens it; closes it when destroyed.
class OpenedIni {
public:
    explicit OpenedIni(const std::string& bytes);
    ~OpenedIni();
    OpenedIni(const OpenedIni&) = delete;
    OpenedIni& operator=(const OpenedIni&) = delete;

    const char* name() const { return path_.c_str(); }

private:
    ScratchDirectory directory_;
    std::string path_;
};

// What KwIniFileGetString gave: its result and the terminated value.
struct StringAnswer {
    tagKWINIFILERESULT result;
    std::string value;  // empty unless the result is KWINIFILE_OK
};

// KwIniFileGetString with a buffer that is large enough for every test.
StringAnswer GetString(const char* fileName, const char* section, const char* key);

}  // namespace kwinifile_test

// Shows results by name in test failures (found by GoogleTest through ADL).
void PrintTo(tagKWINIFILERESULT result, std::ostream* out);

#endif
