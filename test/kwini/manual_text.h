/* SPDX-License-Identifier: MIT */
// kwini's manual page as the tests read it.
#ifndef KWINIFILE_TEST_KWINI_MANUAL_TEXT_H
#define KWINIFILE_TEST_KWINI_MANUAL_TEXT_H

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kwinifile_test {

// The whole of apps/kwini/kwini.1; empty, with a test failure, when it
// cannot be read.
inline std::string ManualText() {
    std::ifstream in(KWINI_MANUAL_PATH, std::ios::binary);
    EXPECT_TRUE(in) << KWINI_MANUAL_PATH;
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace kwinifile_test

#endif
