// SPDX-License-Identifier: MIT
// The C++ program of docs/using.md: the same as display_settings.c, through
// the header-only wrapper.
#include "kwinifile.hpp"
#include <cstdio>

int main(int argc, char** argv) {
    try {
        // Opens in the constructor, or throws; closes in the destructor.
        const kwinifile::file settings(argc > 1 ? argv[1] : "settings.ini");
        if (const std::optional<std::string> title = settings.get("Display", "Title"))
            std::printf("title: %s\n", title->c_str());
        std::printf("width: %d\n", static_cast<int>(settings.get_int("Display", "Width", 800)));
    } catch (const kwinifile::error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
