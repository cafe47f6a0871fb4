#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Valgrind's memcheck over the native suite, once, for tools/test.sh:
#   tools/memcheck.py BUILD JOBS
# Each test ctest lists in BUILD runs under valgrind as ctest would run it
# (its command and environment), but in a scratch folder of its own, so that
# it may run while ctest runs the same tests in BUILD; a GoogleTest program
# runs in shards (GTEST_TOTAL_SHARDS), JOBS processes at a time, since under
# valgrind one long program would otherwise hold up the whole stage.
#
# By exit every heap block is freed, files still open at unload included, so
# a leak of any kind is an error, "still reachable" too. The internal tests'
# own operator new stays in place (it counts and fails allocations); fair
# scheduling lets a thread that spins for another's progress give way. Left
# out: the tests named Giant* (their 100 MB and million-section files only
# take long under valgrind, and the smaller hostile files reach the same
# code), the bindings' tests and the tests labelled "interpreter" (an
# interpreter or a shell, whose memory is not the library's), the surface
# checks and the tests labelled "build" (CMake's process, not the library,
# would run under valgrind). Fewer rounds, there,
# of the loops that repeat a race or a load cycle thousands of times
# (test/support/repetitions.h): the same calls, each checked by valgrind.
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

VALGRIND = ["valgrind", "--error-exitcode=1", "--leak-check=full", "--show-leak-kinds=all",
            "--errors-for-leak-kinds=all", "--fair-sched=yes",
            "--soname-synonyms=somalloc=nouseroverride"]
LEFT_OUT = re.compile(r"(_surface|_binding)$")


def listed_tests(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    for test in json.loads(listing)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        labels = properties.get("LABELS", [])
        if LEFT_OUT.search(test["name"]) or "build" in labels or "interpreter" in labels:
            continue
        yield test["name"], test["command"], properties.get("ENVIRONMENT", [])


def is_googletest(program):
    with open(program, "rb") as binary:
        return b"GTEST_TOTAL_SHARDS" in binary.read()


def run(name, command, environment, shard, shards, scratch):
    folder = tempfile.mkdtemp(prefix=f"{name}-{shard}-", dir=scratch)
    log = os.path.join(folder, "valgrind.log")
    env = dict(os.environ, GTEST_FILTER="-*Giant*", KWINIFILE_TEST_UNDER_VALGRIND="1")
    env.update(entry.split("=", 1) for entry in environment)
    if shards > 1:
        env.update(GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(shard))
    try:
        done = subprocess.run(VALGRIND + [f"--log-file={log}"] + command, cwd=folder, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              errors="replace", timeout=3600)  # a hang, not a figure
        status, output = done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired as expired:
        status, output = "timeout", str(expired.stdout or "")
    with open(log, errors="replace") as lines:
        report = lines.read()
    return name, shard, status, output, report


def main(build, jobs):
    jobs = max(1, int(jobs))
    scratch = tempfile.mkdtemp(prefix="kwinifile-memcheck-")
    work = []
    for name, command, environment in listed_tests(build):
        shards = jobs if is_googletest(command[0]) else 1
        work += [(name, command, environment, shard, shards, scratch) for shard in range(shards)]
    failed, errors, leaking, processes = [], {}, {}, {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, shard, status, output, report in pool.map(lambda w: run(*w), work):
            counted = re.findall(r"ERROR SUMMARY: (\d+) errors", report)
            errors[name] = errors.get(name, 0) + sum(map(int, counted))
            freed = "All heap blocks were freed" in report
            leaking[name] = leaking.get(name, False) or not freed
            processes[name] = processes.get(name, 0) + 1
            for line in output.replace("\r", "").splitlines():
                if line.startswith("figures: "):
                    print(f"  figures, {name}: {line[len('figures: '):]}")
            if status != 0:
                failed.append(f"{name} (shard {shard}): {status}\n{output}\n{report}")
    for name in processes:
        heap = "heap blocks left at exit" if leaking[name] else "all heap blocks freed"
        print(f"  memcheck, {name}: {errors[name]} errors, {heap}"
              f" ({processes[name]} processes)")
    for failure in failed:
        print(failure)
    subprocess.run(["rm", "-rf", scratch], check=False)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
