/* SPDX-License-Identifier: MIT */
// A program run as a child process, as a user runs it, for the memory test
// and the memory benchmark alike: its peak resident memory is the kernel's
// count when it ends (getrusage of the child, its maxrss), and no other
// program's pages count in it.
#ifndef KWINIFILE_TEST_SUPPORT_POSIX_CHILD_RUN_H
#define KWINIFILE_TEST_SUPPORT_POSIX_CHILD_RUN_H

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <vector>

namespace kwinifile_test {

struct ChildRun {
    bool answered = false;    // ended with status 0 or 1, a command's answers
    long long peakBytes = 0;  // its peak resident memory
    double seconds = 0;       // wall time from the fork to its end
};

// Runs arguments (a program's path first) with its output thrown away.
inline ChildRun RunChild(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.answered = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    run.peakBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    return run;
}

}  // namespace kwinifile_test

#endif
