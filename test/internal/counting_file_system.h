/* SPDX-License-Identifier: MIT */
// The platform's own file calls, counted, with one of them made to fail on
// demand: the whole open path runs on real files while a test decides which
// call breaks and checks that every handle opened is closed again.
#ifndef KWINIFILE_TEST_INTERNAL_COUNTING_FILE_SYSTEM_H
#define KWINIFILE_TEST_INTERNAL_COUNTING_FILE_SYSTEM_H

#include "platform/platform.h"

namespace kwinifile_test {

enum class FileFault {
    None,
    Open,       // open reports failure
    Size,       // size reports failure
    Read,       // read reports failure
    ShortRead,  // read succeeds with half the bytes asked for
};

// The counting table; its calls fail as the last InjectFileFault said.
const kwinifile::platform::FileSystem& CountingFileSystem();

// Makes every later call of the fault's kind fail, until the next call.
void InjectFileFault(FileFault fault);

// Handles the counting table's open gave and its close has not taken back.
int OpenHandles();

}  // namespace kwinifile_test

#endif
