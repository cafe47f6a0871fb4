/* SPDX-License-Identifier: MIT */
/* A plugin of qemu's user mode that prints, as the program ends, how many
 * guest instructions it executed: each translated block adds its count of
 * instructions to one counter each time it runs. For a program of one
 * thread (the counter is not shared safely between threads).
 *
 * Debian ships no header for qemu's plugin interface, so the few functions
 * used are declared here as version 1 of that interface has them (qemu 7.2,
 * Debian 12's).
 *
 *   cc -shared -fPIC -O2 qemu_instruction_count.c -o libqemu_instruction_count.so
 *   qemu-aarch64 -plugin ./libqemu_instruction_count.so -d plugin PROGRAM... */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
struct qemu_info_t;
enum { kInlineAddU64 = 0 }; /* QEMU_PLUGIN_INLINE_ADD_U64 */

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t, struct qemu_plugin_tb*));
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb* tb, int op, void* ptr,
                                              uint64_t imm);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, void (*cb)(qemu_plugin_id_t, void*),
                                    void* userdata);
void qemu_plugin_outs(const char* string);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

static uint64_t executed;

/* Called as qemu translates a block: the block adds its length each run. */
static void Translated(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
    (void)id;
    qemu_plugin_register_vcpu_tb_exec_inline(tb, kInlineAddU64, &executed,
                                             qemu_plugin_tb_n_insns(tb));
}

/* Called as the program ends: the count, on qemu's log (-d plugin). */
static void Ended(qemu_plugin_id_t id, void* userdata) {
    char line[64];
    (void)id;
    (void)userdata;
    snprintf(line, sizeof line, "instructions %llu\n", (unsigned long long)executed);
    qemu_plugin_outs(line);
}

/* qemu's entry: registers the two callbacks; 0 for success. */
__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id,
                                                               const struct qemu_info_t* info,
                                                               int argc, char** argv) {
    (void)info;
    (void)argc;
    (void)argv;
    qemu_plugin_register_vcpu_tb_trans_cb(id, Translated);
    qemu_plugin_register_atexit_cb(id, Ended, NULL);
    return 0;
}
