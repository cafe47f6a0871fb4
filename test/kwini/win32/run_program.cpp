// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <windows.h>

namespace kwinifile_test {
namespace {

// One argument as the C runtime of the child splits its command line.
std::string Quoted(const std::string& argument) {
    // The quotes are put round every argument, so that an empty one or one with spaces still
    // arrives as exactly one.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only in front of a quote: n of them become 2n + 1 there, the
        // last one escaping the quote, and stay n before any other character. So \" turns into
        // \\\" while a\b is unchanged.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

HANDLE InheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs program with the three handles, closing them after; its exit status.
int Run(const std::string& program, const std::vector<std::string>& arguments, HANDLE in,
        HANDLE out, HANDLE err) {
    std::string commandLine = Quoted(program);
    for (const std::string& a : arguments) commandLine += " " + Quoted(a);

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    // Wine, with dozens of programs starting at once, now and then fails to
    // create one that starts the next time; a program that cannot be started
    // at all still fails every try.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) Sleep(200);
        // With no application name given, the program is the first token of the command line,
        // which is why it is quoted too. The call takes a writable buffer, hence &commandLine[0].
        // Handle inheritance must be TRUE for the child to get the three standard handles.
        started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &process);
    }
    DWORD status = static_cast<DWORD>(-1);
    if (started) {
        // The wait comes first, since a process still running would report STILL_ACTIVE instead of
        // its exit code.
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Run owns the three handles from the call on, so they are closed here whether or not the
    // program started.
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    return started ? static_cast<int>(status) : -1;
}

}  // namespace

int RunWithOutputFiles(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outPath, const std::string& errPath,
                       const std::string* input, const std::string& inPath) {
    if (input) {
        // Opened with no sharing, so this handle must be closed before InheritableFile can open
        // the same file for the child to read.
        const HANDLE file = CreateFileA(inPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        const bool wrote =
            file != INVALID_HANDLE_VALUE &&
            WriteFile(file, input->data(), static_cast<DWORD>(input->size()), &written, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        if (!wrote) return -1;
    }
    return Run(program, arguments,
               InheritableFile(input ? inPath : "NUL", GENERIC_READ, OPEN_EXISTING),
               InheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS),
               InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS));
}

int RunIntoClosedPipe(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& errPath) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE reader = nullptr, writer = nullptr;
    if (!CreatePipe(&reader, &writer, &inherit, 0)) return -1;
    // The reading end is inheritable as well, so it must be closed before the child starts;
    // otherwise the child would hold a reader of its own pipe and its writes would not fail.
    CloseHandle(reader);
    return Run(program, arguments, InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING), writer,
               InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS));
}

}  // namespace kwinifile_test
