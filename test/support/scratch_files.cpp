// SPDX-License-Identifier: MIT
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace kwinifile_test {

ScratchDirectory::ScratchDirectory() {
    // Shared by all instances in the process, so two made at the same clock reading still get
    // different names.
    static std::atomic<unsigned> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path dir = fs::temp_directory_path() /
                         ("kwinifile-" + std::to_string(stamp) + "-" + std::to_string(serial++));
    fs::create_directories(dir);
    path_ = dir.string();
}

ScratchDirectory::~ScratchDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchDirectory::PathOf(const std::string& name) const {
    // The name has to be relative, since an absolute one would replace the directory.
    return (fs::path(path_) / name).string();
}

std::string ScratchDirectory::Write(const std::string& name, const std::string& bytes) const {
    const std::string file = PathOf(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write failure shows in the check below.
    out.close();
    EXPECT_TRUE(out) << "cannot write " << file;
    return file;
}

void RemoveFile(const std::string& path) {
    std::error_code error;
    // A file that does not exist also fails here: remove then returns false without setting an
    // error.
    EXPECT_TRUE(fs::remove(path, error)) << "cannot remove " << path << ": " << error.message();
}

}  // namespace kwinifile_test
