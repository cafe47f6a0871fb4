/* SPDX-License-Identifier: MIT */
/* static_c FILE: prints [Display] Title and Width of FILE. */
#include <kwinifile.h>

#include <stdio.h>

int main(int argc, char** argv) {
    char title[64];
    if (argc != 2 || KwIniFileOpen(argv[1]) != KWINIFILE_OK) return 1;
    if (KwIniFileGetString(argv[1], "Display", "Title", title, sizeof title, NULL) != KWINIFILE_OK)
        return 1;
    printf("%s, %d\n", title, (int)KwIniFileGetIntWithDefault(argv[1], "Display", "Width", 0));
    return KwIniFileClose(argv[1]) == KWINIFILE_OK ? 0 : 1;
}
