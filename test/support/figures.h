/* SPDX-License-Identifier: MIT */
// What a test measured, on lines of their own that tools/test.sh gathers
// from the test logs into the CI log.
#ifndef KWINIFILE_TEST_SUPPORT_FIGURES_H
#define KWINIFILE_TEST_SUPPORT_FIGURES_H

#include <cstdio>
#include <string>

namespace kwinifile_test {

inline void ReportFigures(const std::string& figures) {
    std::printf("figures: %s\n", figures.c_str());
    std::fflush(stdout);
}

}  // namespace kwinifile_test

#endif
