// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <fstream>
#include <sstream>

namespace kwinifile_test {
namespace {

// Hands the run to RunWithOutputFiles, which sends output and errors to files in the caller's
// directory, then reads both back in binary mode so that line ends stay as written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::string* input) {
    const std::string outPath = directory + "/stdout", errPath = directory + "/stderr";
    const int status =
        RunWithOutputFiles(program, arguments, outPath, errPath, input, directory + "/stdin");
    // After a negative status the files may be missing or left from an earlier run, so they are
    // not read.
    if (status < 0) return {status, "", ""};
    return {status, ReadAll(outPath), ReadAll(errPath)};
}

}  // namespace kwinifile_test
