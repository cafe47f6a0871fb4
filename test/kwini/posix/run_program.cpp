// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kwinifile_test {
namespace {

// The pointers lead into program and arguments, which must stay alive and unchanged while the
// result is used. The closing null is how execv finds the end.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// The program that runs programs built for another processor, as
// KWINIFILE_TEST_EMULATOR names it (ctest sets it for a cross build's
// tests, which themselves run under it), or empty: a program started from
// inside the emulator runs on the host's processor.
std::string Emulator() {
    const char* emulator = std::getenv("KWINIFILE_TEST_EMULATOR");
    return emulator != nullptr ? emulator : "";
}

// Starts program with in, out and err as its standard handles (-1 for
// out: left as given by the caller's dup2 below), under the emulator if
// there is one.
pid_t Start(const std::string& program, const std::vector<std::string>& arguments, int in, int out,
            int err) {
    const std::string emulator = Emulator();
    std::vector<std::string> emulated;
    if (!emulator.empty()) {
        emulated.push_back(program);
        emulated.insert(emulated.end(), arguments.begin(), arguments.end());
    }
    const std::string& started = emulator.empty() ? program : emulator;
    std::vector<char*> argv = Argv(started, emulator.empty() ? arguments : emulated);
    const pid_t child = fork();
    if (child == 0) {
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(started.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

// Gives the exit code, 128 plus the signal number for a child ended by a signal (SIGPIPE, 13,
// gives 141), or -1 when there was no child or no wait.
int Wait(pid_t child) {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunWithOutputFiles(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outPath, const std::string& errPath,
                       const std::string* input, const std::string&) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int pipeEnds[2] = {-1, -1};
    const int in = input ? (pipe2(pipeEnds, O_CLOEXEC) == 0 ? pipeEnds[0] : -1)
                         : open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t child = Start(program, arguments, in, out, err);
    // Written only after the child has started, since input larger than the pipe's buffer would
    // otherwise block with nobody reading.
    if (input && pipeEnds[1] >= 0) {
        // A child that stops reading must not end the test by SIGPIPE.
        void (*const previous)(int) = std::signal(SIGPIPE, SIG_IGN);
        // With this copy closed the child holds the only read end, so its exit makes write fail
        // instead of block.
        close(pipeEnds[0]);
        for (std::size_t done = 0; done < input->size();) {
            const ssize_t written = write(pipeEnds[1], input->data() + done, input->size() - done);
            if (written <= 0) break;
            done += static_cast<std::size_t>(written);
        }
        // Gives the child its end of input. It must come before Wait, or a child reading to the
        // end would never finish.
        close(pipeEnds[1]);
        std::signal(SIGPIPE, previous);
    } else if (in >= 0) {
        close(in);
    }
    if (out >= 0) close(out);
    if (err >= 0) close(err);
    return Wait(child);
}

int RunIntoClosedPipe(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& errPath) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    // Closed before the start, so that even the child's first write finds no reader.
    close(ends[0]);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t child = Start(program, arguments, in, ends[1], err);
    close(ends[1]);
    if (in >= 0) close(in);
    if (err >= 0) close(err);
    return Wait(child);
}

}  // namespace kwinifile_test
