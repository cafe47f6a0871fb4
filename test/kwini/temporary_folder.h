/* SPDX-License-Identifier: MIT */
// Where the programs that the tests start make their temporary files, one
// implementation per platform (posix: TMPDIR; win32: TMP and TEMP).
#ifndef KWINIFILE_TEST_KWINI_TEMPORARY_FOLDER_H
#define KWINIFILE_TEST_KWINI_TEMPORARY_FOLDER_H

#include <string>

namespace kwinifile_test {

// Points this process's environment, and so its children's, at folder for
// temporary files, or back at the default when folder is empty. Returns
// the folder named before, empty for the default.
std::string UseTemporaryFolder(const std::string& folder);

}  // namespace kwinifile_test

#endif
