/* SPDX-License-Identifier: MIT */
// The library's own answers, asked in this process, that kwini's analysis
// is held to.
#ifndef KWINIFILE_TEST_KWINI_LIBRARY_CHECK_H
#define KWINIFILE_TEST_KWINI_LIBRARY_CHECK_H

#include "analysis/resolve_file.h"
#include "kwinifile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwinifile_test {

struct LibraryAnswer {
    bool found;
    std::string value;
};

// KwIniFileGetString on the file at path, opened and closed around it.
inline LibraryAnswer AskLibrary(const std::string& path, const std::string& section,
                                const std::string& key) {
    EXPECT_EQ(KwIniFileOpen(path.c_str()), KWINIFILE_OK);
    uint32_t size = 0;
    LibraryAnswer answer{KwIniFileGetString(path.c_str(), section.c_str(), key.c_str(), nullptr, 0,
                                            &size) == KWINIFILE_OK,
                         ""};
    if (answer.found) {
        std::vector<char> buffer(size);
        EXPECT_EQ(KwIniFileGetString(path.c_str(), section.c_str(), key.c_str(), buffer.data(),
                                     size, nullptr),
                  KWINIFILE_OK);
        answer.value = buffer.data();
    }
    EXPECT_EQ(KwIniFileClose(path.c_str()), KWINIFILE_OK);
    return answer;
}

// Every mark of dump against the library, for the file at path: a key
// marked found is the one the library finds, with its value; one shadowed
// by line N is where the library finds line N's value; one never found is
// where the library finds nothing.
inline void ExpectMarksAsTheLibraryAnswers(const kwini::Resolution& resolution,
                                           const std::string& path, const std::string& what) {
    for (const kwini::ResolvedSection& s : resolution.sections) {
        if (!s.named) continue;
        for (const kwini::ResolvedKey& k : s.keys) {
            const LibraryAnswer library = AskLibrary(path, s.name, k.name);
            const kwini::ResolvedKey* landing = resolution.Landing(s.name, k.name);
            ASSERT_EQ(library.found, landing != nullptr) << what << ": line " << k.line;
            EXPECT_EQ(k.found, landing == &k) << what << ": line " << k.line;
            if (landing == nullptr) {
                EXPECT_EQ(k.foundLine, 0u) << what << ": line " << k.line;
                continue;
            }
            EXPECT_EQ(library.value, landing->value) << what << ": line " << k.line;
            if (!k.found) EXPECT_EQ(k.foundLine, landing->line) << what << ": line " << k.line;
        }
    }
}

}  // namespace kwinifile_test

#endif
