// Runs a program and collects what it prints, one implementation per
// platform (posix, win32).
#ifndef KWINIFILE_TEST_KWINI_RUN_PROGRAM_H
#define KWINIFILE_TEST_KWINI_RUN_PROGRAM_H

#include <string>
#include <vector>

namespace kwinifile_test {

struct ProgramRun {
    int status;           // the exit status, -1 when the program did not run
    std::string output;   // standard output, byte for byte
    std::string errors;   // standard error
};

// Runs program with arguments and waits for it. Its output goes through
// files in directory (never a pipe that a helper process could hold open).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory);

}  // namespace kwinifile_test

#endif
