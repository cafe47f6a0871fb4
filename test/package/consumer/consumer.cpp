// SPDX-License-Identifier: MIT
// consumer FILE: the same as consumer.c, through the C++ wrapper.
#include <kwinifile.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 1;
    const std::optional<kwinifile::file> file = kwinifile::file::open(argv[1]);
    if (!file) return 1;
    const std::optional<std::string> title = file->get("Display", "Title");
    if (!title) return 1;
    std::printf("kwinifile %s: %s, %d\n", KWINIFILE_VERSION_STRING, title->c_str(),
                static_cast<int>(file->get_int("Display", "Width", 0)));
    return 0;
}
