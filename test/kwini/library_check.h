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

// Every landing of the resolution against the library, for the file at
// path, resolved in view: where a lookup of a key line's section and name
// lands, the library finds that line's value, and only that line is marked
// found; where it lands nowhere, the library finds nothing.
inline void ExpectLandingsAsTheLibraryAnswers(const kwini::EditorView& view,
                                              const kwini::Resolution& resolution,
                                              const std::string& path, const std::string& what) {
    for (const kwini::ResolvedSection& s : resolution.sections) {
        if (!resolution.Named(s)) continue;
        const std::string section(kwini::SectionName(view, s));
        for (const kwini::ResolvedKey& k : resolution.KeysOf(s)) {
            const std::string name(kwini::KeyName(view, k));
            const std::size_t line = kwini::LineAfter(view, k.crLf);
            const LibraryAnswer library = AskLibrary(path, section, name);
            const kwini::ResolvedKey* landing = resolution.Landing(view, section, name);
            ASSERT_EQ(library.found, landing != nullptr) << what << ": line " << line;
            EXPECT_EQ(resolution.Found(k), landing == &k) << what << ": line " << line;
            if (landing != nullptr)
                EXPECT_EQ(library.value, kwini::KeyValue(view, *landing))
                    << what << ": line " << line;
        }
    }
}

}  // namespace kwinifile_test

#endif
