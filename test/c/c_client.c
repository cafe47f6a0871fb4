/* SPDX-License-Identifier: MIT */
/* A plain C89 client of the whole interface: the size query, the string
 * query into a buffer of that size, and both integer queries. Takes the name
 * of a scratch INI file to write. Exits 0 when every answer is right. */
#include "kwinifile.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

static void check(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "wrong: %s\n", what);
        ++failures;
    }
}

int main(int argc, char** argv) {
    const char* name;
    FILE* file;
    uint32_t size = 0;
    char* value;
    int32_t number = 0;

    if (argc != 2) {
        fprintf(stderr, "usage: c_client FILE.ini\n");
        return 2;
    }
    name = argv[1];
    file = fopen(name, "wb");
    if (file == NULL) return 2;
    fputs("[Display]\r\nTitle=Main window  \r\nWidth=640\r\n", file);
    fclose(file);

    check(KwIniFileOpen(name) == KWINIFILE_OK, "open");

    check(KwIniFileGetString(name, "Display", "Title", NULL, 0, &size) == KWINIFILE_OK,
          "size query");
    check(size == 14, "size");
    value = (char*)malloc(size);
    if (value == NULL) return 2;
    check(KwIniFileGetString(name, "Display", "Title", value, size, NULL) == KWINIFILE_OK,
          "string query");
    check(strcmp(value, "Main window") == 0, "string value");
    free(value);

    check(KwIniFileGetInt(name, "Display", "Width", &number) == KWINIFILE_OK, "int query");
    check(number == 640, "int value");
    check(KwIniFileGetIntWithDefault(name, "Display", "Height", 480) == 480, "default");

    check(KwIniFileClose(name) == KWINIFILE_OK, "close");
    check(KwIniFileClose(name) == KWINIFILE_FAILED, "second close");
    remove(name);

    if (failures == 0) printf("c_client: all answers right\n");
    return failures == 0 ? 0 : 1;
}
