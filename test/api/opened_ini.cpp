// SPDX-License-Identifier: MIT
#include "opened_ini.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwinifile_test {

// Keeps an INI text open under a real file name for the lifetime of an object, and wraps the
// string query for tests. path_ is built from directory_, so directory_ must stay declared first.
// A failed open does not stop the test, and the destructor's close then reports a second failure.
OpenedIni::OpenedIni(const std::string& bytes) : path_(directory_.Write("test.ini", bytes)) {
    EXPECT_EQ(KwIniFileOpen(path_.c_str()), KWINIFILE_OK) << path_;
}

OpenedIni::~OpenedIni() { EXPECT_EQ(KwIniFileClose(path_.c_str()), KWINIFILE_OK) << path_; }

StringAnswer GetString(const char* fileName, const char* section, const char* key) {
    std::vector<char> buffer(4096, '#');
    const tagKWINIFILERESULT result = KwIniFileGetString(
        fileName, section, key, buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
    // The copy stops at the first NUL, so bytes after it are not seen.
    return {result, result == KWINIFILE_OK ? std::string(buffer.data()) : std::string()};
}

}  // namespace kwinifile_test

void PrintTo(tagKWINIFILERESULT result, std::ostream* out) {
    // Values outside the enumerators fall through to the number below.
    switch (result) {
        case KWINIFILE_OK: *out << "KWINIFILE_OK"; return;
        case KWINIFILE_BUFFERTOOSMALL: *out << "KWINIFILE_BUFFERTOOSMALL"; return;
        case KWINIFILE_FAILED: *out << "KWINIFILE_FAILED"; return;
        case KWINIFILE_INVALIDARG: *out << "KWINIFILE_INVALIDARG"; return;
    }
    *out << "result " << static_cast<int>(result);
}
