# SPDX-License-Identifier: MIT
"""Turns one run of the benchmarks into docs/benchmarks.md and the data and
script for its plot. Called by bench/run; reads the run's folder:

  native.json, search.json   Google Benchmark output (medians of repetitions)
  threads.tsv                 the thread benchmark, natively
  wine-threads.tsv            the same program under Wine
  wine-1252.tsv, wine-932.tsv the Wine harness's output, one run per code page
  code-page-CP-N.tsv          the double-byte file alone, run N under code page CP
  sizes.tsv                   the libraries' stripped sizes, now and in release 1.0.0
  emulated-instructions.tsv   instructions of one search per 64-bit ARM kernel, under qemu
  kwini-memory.tsv            kwini's peak memory and time (kwini_memory_report.py)
  machine.txt                 what bench/run found out about the machine
  profile.txt                 perf's report on one query's samples, when perf could sample

Usage: report.py RUN_FOLDER DOCS_FOLDER
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kwini_memory_report  # noqa: E402

run, docs = sys.argv[1], sys.argv[2]
SIZES = ["1KiB", "64KiB", "1MiB", "16MiB"]
PLACES = ["start", "middle", "end", "missing"]
PEERS = ["inih-C", "inih", "SimpleIni", "iniparser", "GKeyFile", "Boost.PropertyTree"]


spread = {}  # a native workload's coefficient of variation over its repetitions


def load_native(name):
    """Seconds per iteration (real time) and items per second, by run name."""
    with open(os.path.join(run, name)) as f:
        data = json.load(f)
    times, rates, sizes = {}, {}, {}
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "cv":
            spread[b["run_name"].removesuffix(f"/{b['run_name'].split('/')[-1]}")
                   if b["run_name"].split("/")[-1].isdigit() else b["run_name"]] = b["real_time"]
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            continue
        key = b.get("run_name", b["name"])
        # Names with an argument end in the file's size in bytes.
        parts = key.split("/")
        if parts[-1].isdigit():
            sizes["/".join(parts[:-1])] = int(parts[-1])
            key = "/".join(parts[:-1])
        times[key] = b["real_time"] * scale[b["time_unit"]]
        if "items_per_second" in b:
            rates[key] = b["items_per_second"]
    return times, rates, sizes, data.get("context", {})


def load_wine(name):
    times, sizes, code_page = {}, {}, None
    with open(os.path.join(run, name)) as f:
        for line in f:
            key, seconds, size = line.rstrip("\n").split("\t")
            if key == "code-page":
                code_page = seconds
                continue
            times[key] = float(seconds)
            sizes[key] = int(size)
    return times, sizes, code_page


def load_pairs(name):
    with open(os.path.join(run, name)) as f:
        return {k: float(v) for k, v in (line.rstrip("\n").split("\t")[:2] for line in f)}


def median(values):
    values = sorted(v for v in values if v is not None)
    return values[len(values) // 2] if values else None


native, native_rates, native_sizes, context = load_native("native.json")
threads = load_pairs("threads.tsv")
wine_threads = load_pairs("wine-threads.tsv")
code_page_runs = {}
for name in sorted(os.listdir(run)):
    if name.startswith("code-page-") and name.endswith(".tsv"):
        cp = name.split("-")[2]
        code_page_runs.setdefault(cp, []).append(load_wine(name)[0])
search, _, _, _ = load_native("search.json")
wine, wine_sizes, wine_cp = load_wine("wine-1252.tsv")
wine932, _, wine932_cp = load_wine("wine-932.tsv")
with open(os.path.join(run, "machine.txt")) as f:
    machine = [line.rstrip("\n") for line in f if line.strip()]
cores = int(next(l.split(":", 1)[1] for l in machine if l.startswith("Cores")).strip())


def us(seconds):
    if seconds is None:
        return "—"
    v = seconds * 1e6
    return f"{v:,.0f}" if v >= 100 else f"{v:.3g}"


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def fmt_ratio(r):
    return "—" if r is None else (f"{r:.2f}×" if r < 100 else f"{r:,.0f}×")


out = []
w = out.append
w("# Benchmarks")
w("")
w("Written by `bench/run` from one run; every ratio compares figures of that")
w("same run, so the ratios carry over to other machines where the times do not.")
w("Times are medians: natively of twelve repetitions of every workload, run in a")
w("random order so that both sides of a ratio are timed spread over the same")
w("minutes; under Wine of nine rounds that time each workload of a table in turn.")
w("Every file is as large as its label says. Do not edit: run `bench/run` again.")
w("")
w("## Machine")
w("")
for line in machine:
    w(f"- {line}")
w("")
load = next((l.split(":", 1)[1].split() for l in machine if l.startswith("Load average")), None)
if load and float(load[0]) > 1:
    w(f"The machine was busy with other work when this run began (load average {load[0]} on "
      f"{next(l.split(':', 1)[1].strip() for l in machine if l.startswith('Cores'))} cores): "
      "every figure is slower than on a quiet machine, and the ratios of many threads, which "
      "need that many idle cores, most of all.")
    w("")

targets = []


def target(what, goal, measured, value, met, why):
    targets.append((what, goal, measured, value, met, why))


config_bytes = int(threads.get("config-bytes", 0))
config = f"the {config_bytes:,}-byte config file"
n = int(threads.get("threads", 8))


def profile_of_one_query():
    """Where this run's small queries spent their time, from perf's samples of them."""
    path = os.path.join(run, "profile.txt")
    if not os.path.exists(path):
        return "No profile was taken in this run (perf could not sample here)."
    samples, shares = None, []
    with open(path) as f:
        for line in f:
            if line.startswith("# Samples:"):
                samples = line.split(":", 1)[1].split()[0]
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0].endswith("%") and parts[1] == "[.]":
                name = parts[2].split("  ")[0].strip()
                # Class and function, without namespaces and template arguments.
                name = name.replace("(anonymous namespace)::", "").split("<")[0]
                name = "::".join(part for part in name.split("::") if part != "kwinifile")
                shares.append(f"{name} {parts[0]}")
    if not shares:
        return "No profile was taken in this run (perf's report was empty)."
    return (f"Sampled in this run (perf, user-space cycles, {samples or 'some'} samples of the "
            "benchmark's process, the harness's own calls among them): " + ", ".join(shares[:8]) + ".")


def faster(peer):
    mine, theirs = native.get("AllKeys/kwinifile"), native.get(f"AllKeys/{peer}")
    return ratio(theirs, mine), f"{us(mine)} µs vs {us(theirs)} µs"


# Each miss's reason, shown only when the run misses it.
def varies(*names):
    """How much each side of a native ratio moved between its repetitions."""
    cvs = [spread.get(n) for n in names]
    if any(c is None for c in cvs):
        return ""
    return (" Between repetitions of this run the two sides vary by "
            + " and ".join(f"{c * 100:.0f}%" for c in cvs) + ".")


WHY_EVERY_KEY = ("Each of the file's keys costs a search of the raw text from its start, "
                 "while the peer parses once and then looks each key up in a tree.")
r, m = faster("inih-C")
target(f"Every key of {config} (open, every query, close) vs inih's C API into a map",
       "≥ 3× faster", m, r, r is not None and r >= 3,
       WHY_EVERY_KEY + varies("AllKeys/kwinifile", "AllKeys/inih-C"))
r, m = faster("SimpleIni")
target("The same vs SimpleIni", "≥ 2× faster", m, r, r is not None and r >= 2,
       WHY_EVERY_KEY + varies("AllKeys/kwinifile", "AllKeys/SimpleIni"))
rate = native_rates.get("EachKeyQuery/kwinifile")
ns = 1e9 / rate if rate else None
target(f"One query on {config}, the mean over every key, file open, natively", "≤ 55 ns",
       "—" if ns is None else f"{ns:.0f} ns", None, ns is not None and ns <= 55,
       profile_of_one_query())
WHY_THREADS = {
    "shared": ("Threads that query at once write no cache line in common; what remains is the "
               "machine's own: cores shared with other work."),
    "own": ("A lookup compares the names of the entries opened before its own, so thread t "
            "of the many compares t names more, where the lone thread asks the first file: "
            "the many do more work per query, and the ratio errs low."),
}
for kind, what in (("shared", "one shared file"), ("own", "a file each")):
    one, many = threads.get(f"queries/{kind}/1"), threads.get(f"queries/{kind}/{n}")
    r = ratio(many, one)
    target(f"{n} threads vs 1 querying a key of {config}, {what} ({cores} cores)",
           f"≥ {0.75 * n:g}× (0.75 × threads)", f"{many or 0:,.0f}/s vs {one or 0:,.0f}/s", r,
           r is not None and r >= 0.75 * n, WHY_THREADS[kind])
WHY_WRITER = ("Each last close turns the queries' phase over and looks at every counter, "
              "which takes those cache lines from the querying threads, and the writer is one "
              "more thread wanting a core of its own.")
for kind, what in (("shared", "one shared file"), ("own", "a file each")):
    one = threads.get(f"queries/{kind}/1")
    many = threads.get(f"queries/{kind}/{n}+writer")
    r = ratio(many, one)
    target(f"The same, {what}, with one more thread opening and closing another file all the time",
           f"≥ {0.6 * n:g}× (0.6 × threads)", f"{many or 0:,.0f}/s vs {one or 0:,.0f}/s", r,
           r is not None and r >= 0.6 * n,
           WHY_WRITER + ("" if kind == "shared" else " " + WHY_THREADS["own"]))
    alone, loaded = threads.get("writer/writer-alone"), threads.get(f"writer/{kind}/{n}+writer")
    r = ratio(loaded, alone)
    target(f"That thread's pace of opens and closes, {what}, vs its pace alone", "≥ 0.1×",
           f"{loaded or 0:,.0f}/s vs {alone or 0:,.0f}/s", r, r is not None and r >= 0.1,
           "A last close looks, for a few microseconds, for the end of the queries running "
           "when it unlinked the entry, and its open reads the file.")
open16 = native.get("Open/kwinifile/16MiB")
read16 = native.get("OpenQueryClose/bare-read/16MiB")
r = ratio(open16, read16)
target("Open and close of the 16 MiB file vs a bare open, read and close", "≤ 1.05×",
       f"{us(open16)} µs vs {us(read16)} µs", r, r is not None and r <= 1.05,
       "The open makes one read into a buffer of the file's size and the frame, and no "
       "other pass over the text, as the bare read does; what is left is the entry, and the "
       "close's release of what the read brought in."
       + varies("Open/kwinifile/16MiB", "OpenQueryClose/bare-read/16MiB"))
hot, scan = native.get("OneSection/kwinifile"), native.get("OneSection/memchr")
r = ratio(scan, hot)
target("Hot query for the last key of a one-section 16 MiB file, as a speed against memchr "
       "over the same bytes", "≥ 0.75 of memchr's", f"{us(hot)} µs vs {us(scan)} µs", r,
       r is not None and r >= 0.75,
       "One scan looks for the section's end and the key together, and stops to check "
       "every candidate its filter lets through, where memchr stops for nothing."
       + varies("OneSection/kwinifile", "OneSection/memchr"))
mine, theirs = wine.get("AllKeys/kwinifile"), wine.get("AllKeys/GetPrivateProfileStringA")
r = ratio(theirs, mine)
target(f"Wine, 32-bit DLL: every key of {config} vs GetPrivateProfileStringA (its re-read "
       "window passed)", "≥ 100× faster", f"{us(mine)} µs vs {us(theirs)} µs", r,
       r is not None and r >= 100,
       "Each of the file's keys costs a search of the raw text from its start.")
wine_n = int(wine_threads.get("threads", 8))
for kind, what in (("shared", "one shared file"), ("own", "a file each")):
    one, many = wine_threads.get(f"queries/{kind}/1"), wine_threads.get(f"queries/{kind}/{wine_n}")
    r = ratio(many, one)
    target(f"Wine, 32-bit DLL: {wine_n} threads vs 1 querying a key of {config}, {what} "
           f"({cores} cores)", f"≥ {0.75 * wine_n:g}× (0.75 × threads)",
           f"{many or 0:,.0f}/s vs {one or 0:,.0f}/s", r, r is not None and r >= 0.75 * wine_n,
           "A query takes no lock and allocates nothing for names of the usual length, so "
           "what remains is Wine's own cost per call and cores shared with other work."
           + ("" if kind == "shared" else
              " Thread t's lookup compares its file's name with the t names opened before it "
              "by lstrcmpiA, the locale's comparison (quick only for names spelled alike), "
              "while the lone thread asks the first file and compares none."))
hot932 = median(t.get("HotQuery/kwinifile/16MiB-double-byte/end") for t in code_page_runs.get("932", []))
hot1252 = median(t.get("HotQuery/kwinifile/16MiB-double-byte/end") for t in code_page_runs.get("1252", []))
r = ratio(hot932, hot1252)
target("Wine, 32-bit DLL: hot query for the last key of the 16 MiB double-byte file, code page "
       f"932 vs 1252 (medians of {len(code_page_runs.get('932', []))} processes each, taking turns)",
       "≤ 1.1×", f"{us(hot932)} µs vs {us(hot1252)} µs", r, r is not None and r <= 1.1,
       "Under code page 932 the search must step over every two-byte character between "
       "candidate lines, where code page 1252 jumps.")

LISTERS = ["kwinifile", "SimpleIni", "inih-C"]
LIST_FILES = [("config", "Lists"), ("config", "ListsAndReads"), ("1MiB", "Lists")]


with open(os.path.join(run, "native.json")) as f:
    # The keys of each listed file, as the lists workloads count them.
    listed_keys = {b["run_name"].rsplit("/", 1)[0]: int(b["keys"])
                   for b in json.load(f)["benchmarks"]
                   if "keys" in b and b.get("aggregate_name") in (None, "median")}


def listed_file(label):
    """A listed file as its real size and its keys name it."""
    size = native_sizes.get(f"Lists/kwinifile/{label}")
    return f"the {size or 0:,}-byte file of {listed_keys.get(f'Lists/kwinifile/{label}', 0):,} keys"


mine = native.get("ListsAndReads/kwinifile/config")
theirs = native.get("Lists/SimpleIni/config")
r = ratio(theirs, mine)
target(f"Every section and key of {config} listed and each key read once (open, lists, reads, "
       "close) vs SimpleIni's load, GetAllSections and GetAllKeys", "faster (> 1×)",
       f"{us(mine)} µs vs {us(theirs)} µs", r, r is not None and r > 1,
       "Each key list finds its section from the file's start and each read searches it "
       "again, where the peer walks the tree it parsed once."
       + varies("ListsAndReads/kwinifile/config", "Lists/SimpleIni/config"))
mine = wine.get("ListsAndReads/kwinifile/config")
theirs = wine.get("ListsAndReads/GetPrivateProfileStringA/config")
r = ratio(theirs, mine)
target(f"Wine, 32-bit DLL: the same vs GetPrivateProfileStringA's lists (NULL section, NULL key) "
       "and a read of each key (its re-read window passed)", "≥ 100× faster",
       f"{us(mine)} µs vs {us(theirs)} µs", r, r is not None and r >= 100,
       "Most of kwinifile's time is its open and close, which read the file through Wine's "
       "file functions (an open, one query and close of a 1 KiB file takes "
       f"{us(wine.get('OpenQueryClose/kwinifile/1KiB'))} µs), where the profile functions "
       "answer from the copy they keep; with the file held open the same lists and reads "
       f"take {us(wine.get('ListsAndReads/kwinifile/config-open'))} µs against their "
       f"{us(wine.get('ListsAndReads/GetPrivateProfileStringA/config-open'))} µs.")

w("## Targets")
w("")
w("Every ratio compares two figures of this run, timed interleaved.")
w("")
w("| figure | target | measured | ratio | met |")
w("|---|---|---|---|---|")
for what, goal, measured, value, met, why in targets:
    w(f"| {what} | {goal} | {measured} | {'—' if value is None else fmt_ratio(value)} | "
      f"{'yes' if met else '**no**'} |")
w("")
missed = [t for t in targets if not t[4]]
for what, goal, measured, value, met, why in missed:
    shown = measured if value is None else f"{fmt_ratio(value)} ({measured})"
    w(f"- **Missed**: {what}: {shown} against {goal}. {why}")
if missed:
    w("")

# Native tables.
w("## Library size")
w("")
w("Bytes of each library stripped of what is not loaded, as built now and as release "
  "1.0.0 built it (built from that commit's sources by `bench/library_sizes.sh`).")
w("")
w("| library | 1.0.0 | now | now against 1.0.0 |")
w("|---|---|---|---|")
LIBRARY_NAMES = {"native": "Linux, `libkwinifile.so`", "i686": "32-bit Windows, `kwinifile.dll`",
                 "x86_64": "64-bit Windows, `kwinifile.dll`"}
with open(os.path.join(run, "sizes.tsv")) as f:
    sizes = [line.rstrip("\n").split("\t") for line in f]
for flavour, before, now in sizes:
    w(f"| {LIBRARY_NAMES[flavour]} | {int(before):,} | {int(now):,} | "
      f"{fmt_ratio(ratio(int(now), int(before)))} |")
w("")
if not sizes:
    w("Not measured: release 1.0.0's commit is not in this clone (a shallow one).")
    w("")

w("## 64-bit ARM, under emulation")
w("")
w("Instructions that one search executes, counted by qemu's user mode (a plugin of "
  "`bench/qemu_instruction_count.c`, `bench/emulated_instructions.sh`): the query's search "
  "over the one-section 16 MiB file to its last key, with each kernel of the 64-bit ARM "
  "build. Emulation: an instruction count, the same on every run, not a speed; "
  "how fast an ARM processor runs these instructions only ARM hardware shows.")
w("")
with open(os.path.join(run, "emulated-instructions.tsv")) as f:
    emulated = [line.rstrip("\n").split("\t") for line in f if line.strip()]
scalar_per_byte = next((int(n) / int(b) for k, b, n in emulated if k == "scalar"), None)
w("| kernel | bytes searched | instructions | per byte | against the scalar kernel |")
w("|---|---|---|---|---|")
for kernel, searched, executed in emulated:
    per_byte = int(executed) / int(searched)
    w(f"| {kernel} | {int(searched):,} | {int(executed):,} | {per_byte:.3f} | "
      f"{fmt_ratio(ratio(per_byte, scalar_per_byte))} |")
w("")

w("## Linux, through the shared library")
w("")
w("### Open, one query (the last key) and close")
w("")
w("Time in µs, and in brackets against the bare open, read and close of the same file "
  "(the reading limit). `memmem` is glibc's memmem for the key's section header over the "
  "same bytes already in memory (the search limit). `Open` is kwinifile's open and close "
  "without the query. iniparser is not run on 16 MiB: its load grows with the square of "
  "the number of keys.")
w("")
libs = ["kwinifile"] + PEERS
w("| size | " + " | ".join(libs) + " | Open | bare read | memmem |")
w("|---|" + "---|" * (len(libs) + 3))
for s in SIZES:
    base = native.get(f"OpenQueryClose/bare-read/{s}")
    cells = []
    for lib in libs:
        t = native.get(f"OpenQueryClose/{lib}/{s}")
        cells.append("—" if t is None else f"{us(t)} ({fmt_ratio(ratio(t, base))})")
    o = native.get(f"Open/kwinifile/{s}")
    cells.append(f"{us(o)} ({fmt_ratio(ratio(o, base))})")
    cells.append(us(base))
    cells.append(us(native.get(f"OpenQueryClose/memmem/{s}")))
    w(f"| {s} | " + " | ".join(cells) + " |")
w("")
w("### Hot query on the open 16 MiB file")
w("")
w("Time in µs. The peers look the key up in what they parsed; kwinifile searches the "
  "raw text, so its figure is set against glibc memmem for the key's section header over "
  "the same bytes (in brackets). The missing key is one that the middle section lacks.")
w("")
w("| key | kwinifile | memmem | " + " | ".join(PEERS) + " |")
w("|---|" + "---|" * (len(PEERS) + 2))
for p in PLACES:
    t = native.get(f"HotQuery/kwinifile/{p}")
    m = native.get(f"HotQuery/memmem/{p}")
    peers = [us(native.get(f"HotQuery/{lib}/{p}")) for lib in PEERS]
    w(f"| {p} | {us(t)} ({fmt_ratio(ratio(t, m))}) | {us(m)} | " + " | ".join(peers) + " |")
w("")
n_keys = native_rates.get("AllKeys/kwinifile", 0) * native.get("AllKeys/kwinifile", 0)
w(f"### Every key of {config} ({n_keys:.0f} keys)")
w("")
w("Open, read every key, close; for the peers, load, look every key up, release. "
  "Time in µs and against kwinifile.")
w("")
w("| library | time | against kwinifile |")
w("|---|---|---|")
for lib in libs:
    t = native.get(f"AllKeys/{lib}")
    w(f"| {lib} | {us(t)} | {fmt_ratio(ratio(t, native.get('AllKeys/kwinifile')))} |")
w("")
w("### Lists of every section and key")
w("")
w("Every section and every key of a file listed, and with reads each key's value read once "
  "as well. kwinifile: open, the section list, each section's key list, the reads, close; "
  "SimpleIni: load, GetAllSections, GetAllKeys of each section (GetValue of each key), "
  "release; inih: its callback, which hands over every pair, noting each new section. "
  "Time in µs, and in brackets against kwinifile.")
w("")
w("| file | workload | " + " | ".join(LISTERS) + " |")
w("|---|---|" + "---|" * len(LISTERS))
for label, workload in LIST_FILES:
    base = native.get(f"{workload}/kwinifile/{label}")
    cells = []
    for lib in LISTERS:
        t = native.get(f"{workload}/{lib}/{label}")
        cells.append(f"{us(t)} ({fmt_ratio(ratio(t, base))})")
    what = "lists and reads" if workload == "ListsAndReads" else "lists"
    w(f"| {listed_file(label)} | {what} | " + " | ".join(cells) + " |")
w("")
w("### Double-byte search")
w("")
w("The library's lookup on a 16 MiB file of Japanese text (code page 932), once with "
  "code page 932's lead bytes and once as single-byte text. Linux itself is single-byte.")
w("")
w("| key | code page 932 (µs) | single-byte (µs) | ratio |")
w("|---|---|---|---|")
for p in ("end", "missing"):
    a, b = search.get(f"DoubleByteFile/cp932/{p}"), search.get(f"DoubleByteFile/single-byte/{p}")
    w(f"| {p} | {us(a)} | {us(b)} | {fmt_ratio(ratio(a, b))} |")
w("")
w(f"### Threads ({cores} cores)")
w("")
w(f"Queries per second of a key of {config}, every thread with its own buffer; medians of "
  "rounds that take each setting in turn. The writer is one more thread that opens and "
  "closes another copy of the file all the time: its pace in open and close pairs per "
  "second, and how long its closes take, each of which removes an entry and waits a few "
  "microseconds at most for the queries already running to end before it frees it.")
w("")


def thread_table(t, where):
    k = int(t.get("threads", 8))
    w(f"| {where} | 1 thread | {k} threads | ratio | {k} threads + writer | ratio | "
      "writer's pace | against alone |")
    w("|---|---|---|---|---|---|---|---|")
    alone = t.get("writer/writer-alone")
    for kind, what in (("shared", "one shared file"), ("own", "a file each")):
        one, many = t.get(f"queries/{kind}/1"), t.get(f"queries/{kind}/{k}")
        loaded = t.get(f"queries/{kind}/{k}+writer")
        pace = t.get(f"writer/{kind}/{k}+writer")
        w(f"| {what} | {one or 0:,.0f} | {many or 0:,.0f} | {fmt_ratio(ratio(many, one))} | "
          f"{loaded or 0:,.0f} | {fmt_ratio(ratio(loaded, one))} | {pace or 0:,.0f} | "
          f"{fmt_ratio(ratio(pace, alone))} |")
    w(f"| writer alone | | | | | | {alone or 0:,.0f} | |")
    w("")
    w(f"| {where}: a last close takes (µs) | median | 99th percentile | longest |")
    w("|---|---|---|---|")
    for setting, what in (("writer-alone", "alone"), (f"shared/{k}+writer", f"{k} threads querying one shared file"),
                          (f"own/{k}+writer", f"{k} threads querying a file each")):
        w(f"| {what} | {us(t.get(f'close-median/{setting}'))} | {us(t.get(f'close-p99/{setting}'))} | "
          f"{us(t.get(f'close-max/{setting}'))} |")
    w("")


thread_table(threads, "Linux")

# Wine tables.
w("## Windows, the 32-bit DLL under Wine")
w("")
w(f"Code page {wine_cp} unless said otherwise. Against the profile API, the ratio is its time "
  "over kwinifile's (higher is better for kwinifile). For open, one query and close the "
  "profile calls rotate over 16 copies of the file, so that each reads a file it did not "
  "just read (it keeps a few recent files parsed); on 16 MiB it is timed once.")
w("")
w("| workload | kwinifile (µs) | profile API (µs) | speed-up | byte loop (µs) | memchr (µs) | bare read (µs) |")
w("|---|---|---|---|---|---|---|")
# (what, kwinifile's entry, the profile API's entry, the baselines' prefix)
rows = [(f"every key of {config}", "AllKeys/kwinifile", "AllKeys/GetPrivateProfileStringA", None)]
for label, workload in LIST_FILES + [("config-open", "ListsAndReads")]:
    what = "listed, each key read once" if workload == "ListsAndReads" else "every section and key listed"
    held = ", the file held open" if label.endswith("-open") else ""
    size = wine_sizes.get(f"{workload}/kwinifile/{label}", 0)
    rows += [(f"{what}{held}, the {size:,}-byte file", f"{workload}/kwinifile/{label}",
              f"{workload}/GetPrivateProfileStringA/{label}", None)]
rows += [(f"hot query, 16 MiB, {p}", f"HotQuery/kwinifile/16MiB/{p}",
          f"HotQuery/GetPrivateProfileStringA/16MiB/{p}", f"HotQuery/{{}}/16MiB/{p}") for p in PLACES]
rows += [("hot integer query, 16 MiB, middle", "HotQueryInt/kwinifile/16MiB",
          "HotQueryInt/GetPrivateProfileIntA/16MiB", None)]
rows += [(f"open, query, close, {s}", f"OpenQueryClose/kwinifile/{s}",
          f"OpenQueryClose/GetPrivateProfileStringA/{s}", f"OpenQueryClose/{{}}/{s}") for s in SIZES]
for what, mine_key, theirs_key, baselines in rows:
    mine, theirs = wine.get(mine_key), wine.get(theirs_key)
    loop, mem, bare = (None, None, None) if baselines is None else (
        wine.get(baselines.format(b)) for b in ("byte-loop", "memchr", "bare-read"))
    w(f"| {what} | {us(mine)} | {us(theirs)} | {fmt_ratio(ratio(theirs, mine))} | {us(loop)} | "
      f"{us(mem)} | {us(bare)} |")
w("")
w("### The profile API's re-read window")
w("")
w("For about two seconds after a file is written the profile API reads it again on every "
  "call; then it answers from the copy it keeps. The hot workloads above were timed after "
  "that window and after the time per call had settled (one 20 ms slice to the next within "
  "a fifth); the first column is a slice taken right after the file was written.")
w("")
w("| workload | in the window (µs a call) | after it (µs a call) | settled |")
w("|---|---|---|---|")
for key in sorted(k for k in wine if k.startswith("Settle/") and k.endswith("/in-window")):
    base = key[len("Settle/"):-len("/in-window")]
    after = wine.get(f"Settle/{base}/settled")
    state = "yes" if after is not None else "**no**"
    if after is None:
        after = wine.get(f"Settle/{base}/unsettled")
    w(f"| {base} | {us(wine[key])} | {us(after)} | {state} |")
w("")
w(f"### Code page {wine932_cp} against {wine_cp}")
w("")
w("The DLL's hot queries on the 16 MiB double-byte file (Japanese comments), in processes "
  "that take turns under the two code pages, since a process has one; the medians over "
  "the processes. The profile API's column is from the full run under code page 932.")
w("")
w(f"| hot query | kwinifile, {wine932_cp} (µs) | kwinifile, {wine_cp} (µs) | ratio | profile API, {wine932_cp} (µs) |")
w("|---|---|---|---|---|")
for p in PLACES:
    key = f"HotQuery/kwinifile/16MiB-double-byte/{p}"
    a = median(t.get(key) for t in code_page_runs.get("932", []))
    b = median(t.get(key) for t in code_page_runs.get("1252", []))
    c = wine932.get(f"HotQuery/GetPrivateProfileStringA/16MiB-double-byte/{p}")
    w(f"| {p} | {us(a)} | {us(b)} | {fmt_ratio(ratio(a, b))} | {us(c)} |")
w("")
w("### Threads")
w("")
w("The thread benchmark's program built for Windows, under Wine, as natively.")
w("")
thread_table(wine_threads, "Wine")
out.extend(kwini_memory_report.section(run))
w("## Throughput against file size")
w("")
w("![Open, one query and close: file bytes per second against file size](benchmarks.png)")
w("")
w("## Closing note")
w("")
w("On a machine shared with other work, single ratios move between runs, most of all those "
  "of many threads, which need that many idle cores, and those of the 16 MiB open, which "
  "depend on memory bandwidth; a target close to its goal may fall on either side of it. "
  "The machine's load when the run ended is given above.")
w("")
# The sections at the end of the page that no run measures ("## ...,
# measured by hand") stay as they are.
HAND_MEASURED = "\n## The kernels, measured by hand\n"
kept = ""
if os.path.exists(os.path.join(docs, "benchmarks.md")):
    with open(os.path.join(docs, "benchmarks.md")) as f:
        previous = f.read()
    if HAND_MEASURED in previous:
        kept = previous[previous.index(HAND_MEASURED):]
with open(os.path.join(docs, "benchmarks.md"), "w") as f:
    f.write("\n".join(out) + kept)

# The plot's data: bytes per second of open, one query and close by size.
series = [("kwinifile", native, "OpenQueryClose/kwinifile/{}")]
series += [(p, native, "OpenQueryClose/%s/{}" % p) for p in PEERS]
series += [("bare read (Linux)", native, "OpenQueryClose/bare-read/{}"),
           ("kwinifile DLL (Wine)", wine, "OpenQueryClose/kwinifile/{}"),
           ("bare read (Wine)", wine, "OpenQueryClose/bare-read/{}"),
           ("GetPrivateProfileStringA (Wine)", wine, "OpenQueryClose/GetPrivateProfileStringA/{}")]
with open(os.path.join(run, "throughput.dat"), "w") as f:
    for title, table, pattern in series:
        f.write(f'"{title}"\n')
        for s in SIZES:
            t = table.get(pattern.format(s))
            size = native_sizes.get(f"OpenQueryClose/kwinifile/{s}")
            if t:
                f.write(f"{size} {size / t / 1e6:.6g}\n")
        f.write("\n\n")
# One colour a series; gnuplot's own run out after eight.
palette = ["#d62728", "#1f77b4", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#7f7f7f",
           "#e377c2", "#bcbd22", "#17becf"]
colours = "\n".join(f'set linetype {i + 1} linecolor rgb "{c}" pointtype {i + 1}'
                     for i, c in enumerate(palette))
with open(os.path.join(run, "plot.gp"), "w") as f:
    f.write(f"""set terminal pngcairo size 960,600 font "sans,10"
set output "{os.path.join(docs, 'benchmarks.png')}"
set title "Open, one query (the last key) and close"
set xlabel "file size (bytes)"
set ylabel "file bytes per second (MB/s)"
set logscale xy
set grid
set key outside right top
set xrange [800:24000000]
set xtics ("1 KiB" 1024, "64 KiB" 65536, "1 MiB" 1048576, "16 MiB" 16777216)
set format y "%g"
{colours}
plot for [i=0:{len(series) - 1}] "{os.path.join(run, 'throughput.dat')}" index i using 1:2 \\
    with linespoints linetype i + 1 linewidth 2 title columnheader(1)
""")
