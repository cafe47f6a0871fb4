/* SPDX-License-Identifier: MIT */
// What kwini is doing, on standard error, while it takes in a large file:
// only above 64 MiB, and only when standard error is a terminal, so that no
// script or log ever sees it.
#ifndef KWINI_PROGRESS_H
#define KWINI_PROGRESS_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace kwini {

class Progress {
public:
    // For file, of size bytes (0 when unknown, as for a stream).
    Progress(const std::string& file, std::uint64_t size);
    ~Progress() { Done(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Shows stage ("reading", ...) in place of the stage before.
    void Stage(const char* stage);
    // Clears the line it wrote, if any, before the output comes (which may
    // go to the same terminal), and shows nothing more.
    void Done();

private:
    std::string lead_;  // "kwini: FILE (N MiB): ", empty when nothing is shown
    std::size_t shown_ = 0;
};

}  // namespace kwini

#endif
