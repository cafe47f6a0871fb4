"""Turns one run of the benchmarks into docs/benchmarks.md and the data and
script for its plot. Called by bench/run; reads the run's folder:

  native.json, search.json   Google Benchmark output (medians of repetitions)
  wine-1252.tsv, wine-932.tsv the Wine harness's output, one run per code page
  machine.txt                 what bench/run found out about the machine

Usage: report.py RUN_FOLDER DOCS_FOLDER
"""
import json
import os
import sys

run, docs = sys.argv[1], sys.argv[2]
SIZES = ["1KiB", "64KiB", "1MiB", "16MiB"]
PLACES = ["start", "middle", "end", "missing"]
PEERS = ["inih", "SimpleIni", "iniparser", "GKeyFile", "Boost.PropertyTree"]


def load_native(name):
    """Seconds per iteration (real time) and items per second, by run name."""
    with open(os.path.join(run, name)) as f:
        data = json.load(f)
    times, rates, sizes = {}, {}, {}
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for b in data["benchmarks"]:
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


native, native_rates, native_sizes, context = load_native("native.json")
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
w("Times are medians: of Google Benchmark's repetitions natively, of five")
w("rounds in the Wine harness. Do not edit: run `bench/run` again.")
w("")
w("## Machine")
w("")
for line in machine:
    w(f"- {line}")
w("")

targets = []


def target(what, measured, value, limit, met, why):
    targets.append((what, measured, value, limit, met, why))


# Targets.
hot_end = native.get("HotQuery/kwinifile/end")
memmem_end = native.get("HotQuery/memmem/end")
r = ratio(hot_end, memmem_end)
target("Hot query, key at the end of 16 MiB, native: time against glibc memmem over the same bytes",
       f"{us(hot_end)} µs vs {us(memmem_end)} µs", r, "≤ 1", r is not None and r <= 1, "")
wine_end = wine.get("HotQuery/kwinifile/16MiB/end")
r = ratio(wine_end, memmem_end)
target("The same in the 32-bit DLL under Wine, against native glibc memmem over the same bytes",
       f"{us(wine_end)} µs vs {us(memmem_end)} µs", r, "≤ 1", r is not None and r <= 1, "")
dbcs = search.get("DoubleByteFile/cp932/end")
sbcs = search.get("DoubleByteFile/single-byte/end")
r = ratio(dbcs, sbcs)
target("The same under code page 932 (native lookup, code page 932's lead bytes), against single-byte",
       f"{us(dbcs)} µs vs {us(sbcs)} µs", r, "≤ 1.5", r is not None and r <= 1.5, "")
dbcs_w = wine932.get("HotQuery/kwinifile/16MiB-double-byte/end")
sbcs_w = wine.get("HotQuery/kwinifile/16MiB-double-byte/end")
r = ratio(dbcs_w, sbcs_w)
target(f"The same in the 32-bit DLL: code page {wine932_cp} against {wine_cp}, same double-byte file",
       f"{us(dbcs_w)} µs vs {us(sbcs_w)} µs", r, "≤ 1.5", r is not None and r <= 1.5, "")
open16 = native.get("Open/kwinifile/16MiB")
read16 = native.get("OpenQueryClose/bare-read/16MiB")
r = ratio(open16, read16)
target("Opening (and closing) a 16 MiB file, against a bare open, read and close",
       f"{us(open16)} µs vs {us(read16)} µs", r, "≤ 1.3", r is not None and r <= 1.3,
       "After the one read the text is scanned once more for its first NUL, which every "
       "search then relies on; that pass costs what reading 16 MiB from memory costs, "
       "since the file no longer fits the caches by the time it has been read.")
mine = native.get("AllKeys/kwinifile")
best_peer = min((native[f"AllKeys/{p}"], p) for p in PEERS if f"AllKeys/{p}" in native)
r = ratio(mine, best_peer[0])
target("Open, read every key and close of the 4 KiB file, against the fastest peer's load and lookups "
       f"({best_peer[1]})", f"{us(mine)} µs vs {us(best_peer[0])} µs", r, "< 1",
       r is not None and r < 1,
       "Every key costs a search of the raw text from its start (the format keeps no index), "
       "so reading all keys of a file is quadratic in its size; a reader that parses once into "
       "a map pays its parse once and then looks keys up in constant or logarithmic time.")
wine_ratios = []
for key, t in wine.items():
    parts = key.split("/")
    if parts[1] != "kwinifile":
        continue
    for peer in ("GetPrivateProfileStringA", "GetPrivateProfileIntA"):
        other = "/".join([parts[0], peer] + parts[2:])
        if other in wine:
            wine_ratios.append((wine[other] / t, key))
worst = min(wine_ratios)
slow = [k for rr, k in sorted(wine_ratios) if rr < 10]
target("Every workload under Wine against GetPrivateProfileStringA / GetPrivateProfileIntA: "
       f"the smallest speed-up ({worst[1]})", f"{len(slow)} of {len(wine_ratios)} below 10×",
       worst[0], "≥ 10×", worst[0] >= 10,
       "Opening a small file is dominated by Wine's own CreateFileA, GetFileSize, ReadFile and "
       "CloseHandle (the bare-read row of the Wine table), which the profile API pays as well; "
       "and a hot query far into a large file scans megabytes of raw text while the profile "
       "API walks the parsed copy that it keeps of the file.")
for name in ("Threads/1MiB-middle", "Threads/4KiB"):
    one = native_rates.get(f"{name}/real_time/threads:1")
    eight = native_rates.get(f"{name}/real_time/threads:8")
    r = ratio(eight, one)
    met = r is not None and r >= 6
    target(f"8 threads on one file ({name.split('/')[1]}), query rate against 1 thread "
           f"({cores} cores here)", f"{eight or 0:,.0f}/s vs {one or 0:,.0f}/s", r,
           "≥ 6× with 8 cores", met if cores >= 8 else None,
           "Every query takes the one registry lock and raises and lowers the shared count of "
           "the text it reads, so short queries from many threads contend for one cache line.")

w("## Targets")
w("")
w("| target | measured | ratio | goal | met |")
w("|---|---|---|---|---|")
for what, measured, value, limit, met, _ in targets:
    verdict = "n/a (fewer than 8 cores)" if met is None else ("yes" if met else "**no**")
    w(f"| {what} | {measured} | {fmt_ratio(value)} | {limit} | {verdict} |")
w("")

# Native tables.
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
w(f"### Every key of a realistic 4 KiB file ({n_keys:.0f} keys)")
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
w("| query | 1 thread (queries/s) | 8 threads (queries/s) | ratio |")
w("|---|---|---|---|")
for name, what in (("Threads/1MiB-middle", "middle key of the 1 MiB file"),
                   ("Threads/4KiB", "a key of the 4 KiB file")):
    one = native_rates.get(f"{name}/real_time/threads:1")
    eight = native_rates.get(f"{name}/real_time/threads:8")
    w(f"| {what} | {one or 0:,.0f} | {eight or 0:,.0f} | {fmt_ratio(ratio(eight, one))} |")
w("")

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
rows = [("every key of the 4 KiB file", "AllKeys/kwinifile", "AllKeys/GetPrivateProfileStringA", None)]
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
w(f"### Code page {wine932_cp} against {wine_cp}")
w("")
w("The same program under the two code pages: the double-byte file (Japanese comments), "
  "and the single-byte file for comparison.")
w("")
w(f"| hot query | kwinifile, {wine932_cp} (µs) | kwinifile, {wine_cp} (µs) | ratio | profile API, {wine932_cp} (µs) |")
w("|---|---|---|---|---|")
for f in ("16MiB-double-byte", "16MiB"):
    for p in PLACES:
        a = wine932.get(f"HotQuery/kwinifile/{f}/{p}")
        b = wine.get(f"HotQuery/kwinifile/{f}/{p}")
        c = wine932.get(f"HotQuery/GetPrivateProfileStringA/{f}/{p}")
        w(f"| {f}, {p} | {us(a)} | {us(b)} | {fmt_ratio(ratio(a, b))} | {us(c)} |")
w("")
w("## Throughput against file size")
w("")
w("![Open, one query and close: file bytes per second against file size](benchmarks.png)")
w("")
w("## Closing note")
w("")
w("On a machine shared with other work, single ratios move between runs: the open of the "
  "16 MiB file, which makes a second pass over memory that the caches no longer hold, has "
  "measured from 1.1× to 1.6× of the bare read, and a target close to its goal may fall on "
  "either side of it.")
w("")
missed = [t for t in targets if t[4] is False]
if not missed:
    w("Every target is met in this run.")
for what, measured, value, limit, met, why in missed:
    w(f"- **Missed**: {what}: {fmt_ratio(value)} against a goal of {limit} ({measured}). {why}")
for what, measured, value, limit, met, why in targets:
    if met is None:
        w(f"- **Not judged**: {what}: {fmt_ratio(value)}; this machine has {cores} cores. {why}")
w("")
with open(os.path.join(docs, "benchmarks.md"), "w") as f:
    f.write("\n".join(out))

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
