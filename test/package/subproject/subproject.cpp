// SPDX-License-Identifier: MIT
// subproject FILE: prints [Display] Title and Width of FILE through the C++
// wrapper.
#include <kwinifile.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 1;
    const std::optional<kwinifile::file> file = kwinifile::file::open(argv[1]);
    if (!file) return 1;
    const std::optional<std::string> title = file->get("Display", "Title");
    if (!title) return 1;
    std::printf("%s, %d\n", title->c_str(), static_cast<int>(file->get_int("Display", "Width", 0)));
    return 0;
}
