/* SPDX-License-Identifier: MIT */
// Runs a program and collects what it prints, one implementation per
// platform (posix, win32).
#ifndef KWINIFILE_TEST_KWINI_RUN_PROGRAM_H
#define KWINIFILE_TEST_KWINI_RUN_PROGRAM_H

#include <string>
#include <vector>

namespace kwinifile_test {

struct ProgramRun {
    int status;          // the exit status, -1 when the program did not run
    std::string output;  // standard output, byte for byte
    std::string errors;  // standard error
};

// Runs program with arguments and waits for it. Its output goes through
// files in directory (never a pipe that a helper process could hold open);
// its standard input holds input when given, else nothing.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::string* input = nullptr);

// The platform's part: runs program with arguments, its standard output and
// standard error into the two files, and returns its exit status, or -1
// when it did not run. Standard input is input when given (POSIX: through
// a pipe; Windows: a file, inPath, that holds it), else the null device.
int RunWithOutputFiles(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outPath, const std::string& errPath,
                       const std::string* input = nullptr, const std::string& inPath = "");

// Runs program with its standard output a pipe whose reader has gone, its
// standard error into errPath; returns the status as a POSIX shell gives it
// (128 + N for a program ended by signal N), or -1 when it did not run.
int RunIntoClosedPipe(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& errPath);

}  // namespace kwinifile_test

#endif
