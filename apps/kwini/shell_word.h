/* SPDX-License-Identifier: MIT */
// A file name as the platform's shell takes it in a command kwini suggests,
// one implementation per platform (posix: a POSIX shell; win32: cmd.exe).
#ifndef KWINI_SHELL_WORD_H
#define KWINI_SHELL_WORD_H

#include <string>

namespace kwini {

// word as it stands when the shell reads it as one word unchanged, else
// quoted so that it does.
std::string ShellWord(const std::string& word);

}  // namespace kwini

#endif
