/* SPDX-License-Identifier: MIT */
/* The C program of the README: prints [Display] Title and Width of an INI
 * file (settings.ini, or the file named on the command line). */
#include "kwinifile.h"
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    const char* file = argc > 1 ? argv[1] : "settings.ini";
    uint32_t size = 0;
    char* title;

    if (KwIniFileOpen(file) != KWINIFILE_OK) return 1;

    /* The size query: no buffer, size 0, a place for the size needed. */
    if (KwIniFileGetString(file, "Display", "Title", NULL, 0, &size) == KWINIFILE_OK &&
        (title = malloc(size)) != NULL) {
        /* The real query, into a buffer of exactly that size. */
        if (KwIniFileGetString(file, "Display", "Title", title, size, NULL) == KWINIFILE_OK)
            printf("title: %s\n", title);
        free(title);
    }
    printf("width: %d\n", (int)KwIniFileGetIntWithDefault(file, "Display", "Width", 800));

    KwIniFileClose(file); /* one close for each successful open */
    return 0;
}
