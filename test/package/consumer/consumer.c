/* SPDX-License-Identifier: MIT */
/* consumer FILE: prints the library's version and [Display] Title and Width
 * of FILE, as a user's C program would. */
#include <kwinifile.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    uint32_t size = 0;
    char* title;
    if (argc != 2 || KwIniFileOpen(argv[1]) != KWINIFILE_OK) return 1;
    if (KwIniFileGetString(argv[1], "Display", "Title", NULL, 0, &size) != KWINIFILE_OK ||
        (title = (char*)malloc(size)) == NULL)
        return 1;
    if (KwIniFileGetString(argv[1], "Display", "Title", title, size, NULL) != KWINIFILE_OK)
        return 1;
    printf("kwinifile %s: %s, %d\n", KWINIFILE_VERSION_STRING, title,
           (int)KwIniFileGetIntWithDefault(argv[1], "Display", "Width", 0));
    free(title);
    return KwIniFileClose(argv[1]) == KWINIFILE_OK ? 0 : 1;
}
