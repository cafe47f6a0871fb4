/* SPDX-License-Identifier: MIT */
/* ini_get FILE SECTION KEY: prints the value of KEY in SECTION of FILE.
 * Exits 0 when the value was printed, 1 when the file does not open or the
 * key is not there, 2 on wrong usage. */
#include "kwinifile.h"

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    uint32_t size = 0;
    char* value;
    int status = 1;

    if (argc != 4) {
        fprintf(stderr, "usage: ini_get FILE SECTION KEY\n");
        return 2;
    }
    if (KwIniFileOpen(argv[1]) != KWINIFILE_OK) {
        fprintf(stderr, "ini_get: cannot open %s\n", argv[1]);
        return 1;
    }
    /* The size query: no buffer, size 0, and a place for the size needed. */
    if (KwIniFileGetString(argv[1], argv[2], argv[3], NULL, 0, &size) == KWINIFILE_OK &&
        (value = (char*)malloc(size)) != NULL) {
        if (KwIniFileGetString(argv[1], argv[2], argv[3], value, size, NULL) == KWINIFILE_OK) {
            printf("%s\n", value);
            status = 0;
        }
        free(value);
    } else {
        fprintf(stderr, "ini_get: no key %s in section [%s]\n", argv[3], argv[2]);
    }
    KwIniFileClose(argv[1]);
    return status;
}
