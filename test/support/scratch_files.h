/* SPDX-License-Identifier: MIT */
// Files for tests, in a directory of their own that is removed afterwards.
#ifndef KWINIFILE_TEST_SUPPORT_SCRATCH_FILES_H
#define KWINIFILE_TEST_SUPPORT_SCRATCH_FILES_H

#include <string>

namespace kwinifile_test {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory's absolute path, without a trailing separator.
    const std::string& path() const { return path_; }

    // The absolute path of name inside the directory.
    std::string PathOf(const std::string& name) const;

    // Writes bytes to name, replacing what was there; returns the path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Removes a file; the test fails if it cannot.
void RemoveFile(const std::string& path);

}  // namespace kwinifile_test

#endif
