# SPDX-License-Identifier: MIT
"""The section of docs/benchmarks.md on kwini's peak memory and time, from
kwini-memory.tsv (bench/kwini_memory_benchmark.cpp). report.py puts it in the
whole report; run alone it replaces the section in an existing report:

  kwini_memory_report.py RUN_FOLDER DOCS_FOLDER
"""
import os
import sys

HEADING = "## kwini: peak memory over file size"
COMMANDS = ["lint", "dump", "why", "compare"]
TARGET = 3.0  # peak memory over the file's size


def load(run):
    rows, records = {}, {}
    with open(os.path.join(run, "kwini-memory.tsv")) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "record":
                records[fields[1]] = int(fields[2])
                continue
            shape, command = fields[0], fields[1]
            small, large = int(fields[2]), int(fields[3])
            rows.setdefault(shape, {})[command] = {
                "small": small, "large": large,
                "small_s": float(fields[4]), "large_s": float(fields[5]),
                "small_kib": int(fields[6]), "large_kib": int(fields[7]),
                "lines": int(fields[8]), "headers": int(fields[9]) + 1,
            }
    return rows, records


def peak(cell):
    return cell["large_kib"] * 1024 / cell["large"]


def section(run):
    """The section's lines."""
    rows, records = load(run)
    out = []
    w = out.append
    w(HEADING)
    w("")
    w("Each command runs as the `kwini` program does, a child process of the benchmark, on a "
      "generated file of each shape; its peak is the kernel's count of the child's resident "
      "memory when it ends (getrusage, maxrss), the median of the rounds, over the file's size. "
      f"The target is {TARGET:g}× the file or less; a cell above it is in bold. `why` asks for a "
      "key that is nowhere, so its lookup and every explanation run to the end of the file; "
      "`compare` is the Linux model of the profile functions.")
    load_path = os.path.join(run, "kwini-memory-load.txt")
    if os.path.exists(load_path):
        # Written by bench/run --kwini-memory, which runs this part alone.
        with open(load_path) as f:
            figures = f.read().split()
        w("")
        w(f"Measured alone, on {figures[6]} cores; the load average was {' '.join(figures[0:3])} "
          f"when the measurements began and {' '.join(figures[3:6])} when they ended. Peak "
          "memory does not depend on the load; the times do.")
    w("")
    w("| shape | file | lines | bytes a line | " + " | ".join(COMMANDS) + " |")
    w("|---|---|---|---|" + "---|" * len(COMMANDS))
    worst = None
    for shape, cells in rows.items():
        first = next(iter(cells.values()))
        shown = []
        for c in COMMANDS:
            if c not in cells:
                shown.append("–")
                continue
            p = peak(cells[c])
            if worst is None or p > worst[0]:
                worst = (p, shape, c)
            shown.append(f"**{p:.1f}×**" if p > TARGET else f"{p:.1f}×")
        w(f"| {shape} | {first['large'] / 2**20:.1f} MiB ({first['large']:,} bytes) | "
          f"{first['lines']:,} | {first['large'] / first['lines']:.1f} | " + " | ".join(shown) + " |")
    w("")
    w("Time against size: each command's median time on the file of each shape over its time on "
      "a file of the same shape a tenth the size (the two take turns); linear growth gives about "
      "10×.")
    w("")
    w("| shape | size ratio | " + " | ".join(COMMANDS) + " |")
    w("|---|---|" + "---|" * len(COMMANDS))
    for shape, cells in rows.items():
        first = next(iter(cells.values()))
        times = [f"{cells[c]['large_s'] / cells[c]['small_s']:.1f}× ({cells[c]['large_s']:.2f} s)"
                 if c in cells else "–" for c in COMMANDS]
        w(f"| {shape} | {first['large'] / first['small']:.1f}× | " + " | ".join(times) + " |")
    w("")
    if worst and worst[0] > TARGET:
        r = records
        w("### Why cells stand above the target")
        w("")
        w("kwini holds the file once (1×) and, beside it, records of its lines and keys, whose "
          "sizes (bytes, from the build measured) do not shrink with the line:")
        w("")
        w(f"- the view of the file: {r.get('ViewOffset')} bytes each CR LF of the library's, "
          f"which also tells where the line after it begins, each header line "
          f"{r.get('ViewOffset')} more, and each line after a lone LF or CR "
          f"{r.get('TextOffset')};")
        w(f"- `lint` and `dump` resolve every header and key: {r.get('ResolvedSection')} bytes a "
          f"header, {r.get('ResolvedKey')} bytes and a bit a key, and a name table of "
          f"{r.get('NameSlot')}-byte slots at a load of at most four in five, "
          f"{r.get('NameSlot', 0) * 5 / 4:g} bytes a name, for the headers and for the keys of "
          "a section of more than 24;")
        w(f"- `compare` resolves the file as `dump` does and also reads it as the profile "
          f"functions do: {r.get('ProfileHeader')} bytes a header and {r.get('ProfileKeyLine')} "
          "a key line, a table slot of 5 bytes at a load of at most 3/4 for the first header of "
          "each name, each other name listed and the keys of a section of more than 24, and the "
          "text in the code page only where it is not the file's bytes; answers and differences "
          "are not kept.")
        w("")
        shortest = min((c for cells in rows.values() for c in cells.values()),
                       key=lambda c: c["large"] / c["lines"])
        line = shortest["large"] / shortest["lines"]
        name, size = max(r.items(), key=lambda record: record[1])
        w("So a file of short lines holds several times its size in records: on a line of "
          f"{line:.0f} bytes a {size}-byte {name} alone is {size / line:.1f}× the line. "
          "Within 3× on such a file takes "
          "records of a few bytes a line, or passes that stream the file and keep only a table of "
          f"the first names ({r.get('NameSlot', 0) * 5 / 4:g} bytes a name), not a record of "
          "every key.")
        w(f"The worst cell: {worst[2]} on {worst[1]}, {worst[0]:.1f}×.")
        w("")
    return out


def replace_section(docs, lines):
    path = os.path.join(docs, "benchmarks.md")
    with open(path) as f:
        text = f.read().split("\n")
    start = next((i for i, l in enumerate(text) if l == HEADING), None)
    if start is None:
        # Before the plot's section, as report.py places it.
        start = next(i for i, l in enumerate(text) if l == "## Throughput against file size")
        end = start
    else:
        end = next((i for i in range(start + 1, len(text)) if text[i].startswith("## ")), len(text))
    with open(path, "w") as f:
        f.write("\n".join(text[:start] + lines + text[end:]))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: kwini_memory_report.py RUN_FOLDER DOCS_FOLDER")
    replace_section(sys.argv[2], section(sys.argv[1]))
