/* SPDX-License-Identifier: MIT */
/* first_call_threads: many threads make the process's first calls into the
 * static library at the same moment, so whatever the library sets up on
 * first use (on Windows, the registry lock and the code page's lead bytes)
 * is raced for. Each opens, queries and closes first_call.ini, which it
 * writes in the current folder beforehand; prints "x=VALUE" or
 * "x not found" when all threads agree, and fails otherwise. */
#include <kwinifile.h>

#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>

#define THREADS 16

static const char fileName[] = "first_call.ini";
static atomic_int waiting = THREADS;
static char answers[THREADS][32];

/* [A] x=1 after a line ending in 0x83: a lead byte under code page 932,
 * which takes the CR after it, so that x is found only under single-byte
 * code pages. */
static int WriteFile(void) {
    static const char text[] = "[A]\r\nk=\x83\r\nx=1\r\n";
    FILE* file = fopen(fileName, "wb");
    int written;
    if (file == NULL) return 0;
    written = fwrite(text, 1, sizeof text - 1, file) == sizeof text - 1;
    return fclose(file) == 0 && written;
}

static void* Answer(void* slot) {
    char* answer = slot;
    char value[16];
    tagKWINIFILERESULT result;
    atomic_fetch_sub(&waiting, 1);
    while (atomic_load(&waiting) > 0) {
    }
    if (KwIniFileOpen(fileName) != KWINIFILE_OK) {
        strcpy(answer, "open failed");
        return NULL;
    }
    result = KwIniFileGetString(fileName, "A", "x", value, sizeof value, NULL);
    if (result == KWINIFILE_OK)
        snprintf(answer, sizeof answers[0], "x=%s", value);
    else
        strcpy(answer, result == KWINIFILE_FAILED ? "x not found" : "query failed");
    if (KwIniFileClose(fileName) != KWINIFILE_OK) strcpy(answer, "close failed");
    return NULL;
}

int main(void) {
    pthread_t threads[THREADS];
    int i;
    if (!WriteFile()) return 1;
    for (i = 0; i < THREADS; ++i) {
        if (pthread_create(&threads[i], NULL, Answer, answers[i]) != 0) return 1;
    }
    for (i = 0; i < THREADS; ++i) pthread_join(threads[i], NULL);
    for (i = 1; i < THREADS; ++i) {
        if (strcmp(answers[i], answers[0]) != 0) {
            printf("threads disagree: %s, %s\n", answers[0], answers[i]);
            return 1;
        }
    }
    printf("%s\n", answers[0]);
    return 0;
}
