# SPDX-License-Identifier: MIT
"""Holds the README and the pages of docs/ to the tree they describe.

  - every link leads to a file that exists, and to a heading that exists;
  - every path of the tree a code span or block names exists;
  - the quick start's commands are the commands CI runs (.ci/run);
  - a program shown with "This is [`examples/...`]" after it is that file;
  - every "$ kwini ..." transcript prints what it shows, run in a copy of
    examples/ (with linux.ini and latin1.ini, which the pages describe);
  - a program of the native build said to print lines prints them;
  - no page restates a figure that include/kwinifile.h holds.

Usage: check_docs.py --root SOURCE_DIR [--kwini PATH_OF_KWINI] [--build NATIVE_BUILD_DIR]
Prints one line per fault and exits 1 when there is any.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The folders and files of the tree that a page may name in code.
TREE_PATH = re.compile(
    r"(?<![\w./-])((?:include|src|test|tools|apps|bindings|cmake|examples|bench|docs|debian|\.ci)"
    r"/[\w./*-]*)")
LINK = re.compile(r"\]\(([^)\s]+)\)")
# An opening fence may carry an info string after the language ("sh route=deb").
FENCE = re.compile(r"^```([\w+-]*)(?:\s.*)?$")
# Figures whose one home is the header; a page links there instead.
HEADER_FIGURES = ["16 KiB", "16 MiB", "50 ms", "249 bytes", "4294967291"]


def pages(root):
    """The checked pages, relative to root."""
    names = ["README.md", "SECURITY.md"]
    names += sorted(os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "docs", "*.md")))
    names += sorted(os.path.relpath(p, root)
                    for p in glob.glob(os.path.join(root, "bindings", "*", "README.md")))
    return [n for n in names if os.path.exists(os.path.join(root, n))]


def blocks(lines):
    """(language, first line number, lines) of each fenced block."""
    found, language, start, body = [], None, 0, None
    for number, line in enumerate(lines, 1):
        fence = FENCE.match(line)
        if body is None and fence:
            language, start, body = fence.group(1), number + 1, []
        elif body is not None and line == "```":
            found.append((language, start, body))
            body = None
        elif body is not None:
            body.append(line)
    return found


def code_text(lines):
    """(line number, text) of every code span and code block line; a block's
    lines after it changes into the build tree name no file of the tree."""
    inside = in_build = False
    for number, line in enumerate(lines, 1):
        if FENCE.match(line) or (inside and line == "```"):
            inside = not inside
            in_build = False
            continue
        in_build = in_build or (inside and line.startswith("cd build"))
        if inside and not in_build:
            yield number, line
        else:
            for span in re.findall(r"`([^`]+)`", line):
                yield number, span


def slug(heading):
    """The anchor a heading gets on the project's host."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(path):
    """The anchors of a page's headings, those of code blocks left out."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    inside = False
    found = set()
    for line in lines:
        if FENCE.match(line) or (inside and line == "```"):
            inside = not inside
        elif not inside and line.startswith("#"):
            found.add(slug(line.lstrip("#")))
    return found


def check_paths(root, page, lines, faults):
    directory = os.path.dirname(os.path.join(root, page))
    for number, line in enumerate(lines, 1):
        for target in LINK.findall(line):
            if re.match(r"[a-z]+:", target):
                continue
            name, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(directory, name)) if name else os.path.join(root, page)
            if not os.path.exists(path):
                faults.append(f"{page}:{number}: the link {target} leads to no file")
            elif anchor and path.endswith(".md") and anchor not in anchors(path):
                faults.append(f"{page}:{number}: the link {target} leads to no heading")
    for number, text in code_text(lines):
        for name in TREE_PATH.findall(text):
            name = name.rstrip(".,:;")
            if not glob.glob(os.path.join(root, name)):
                faults.append(f"{page}:{number}: `{name}` names no file of the tree")


def commands(script_lines):
    """The commands of a shell script or block, comments and set-up lines left out."""
    found = []
    for line in script_lines:
        line = re.sub(r"\s+#.*$", "", line).strip()
        if line and not line.startswith("#") and not re.match(r"(set|cd) ", line):
            found.append(line)
    return found


def check_quick_start(root, lines, faults):
    start = lines.index("## Quick start") if "## Quick start" in lines else None
    shown = next((body for language, first, body in blocks(lines)
                  if language == "sh" and start is not None and first > start), None)
    if shown is None:
        faults.append("README.md: no sh block under ## Quick start")
        return
    with open(os.path.join(root, ".ci", "run"), encoding="utf-8") as f:
        run = commands(f.read().splitlines())
    if commands(shown) != run:
        faults.append(f"README.md: the quick start shows {commands(shown)}, .ci/run runs {run}")


def program_text(path):
    """A program as a page shows it: from its first #include or statement on."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    first = next(i for i, line in enumerate(lines)
                 if not line.startswith(("/*", " *", "//")) and line.strip())
    return lines[first:]


def check_programs(root, page, lines, faults):
    for language, first, body in blocks(lines):
        after = " ".join(lines[first + len(body):first + len(body) + 3])
        named = re.match(r"\s*This is \[`([^`]+)`\]", after)
        if not named or not os.path.isfile(os.path.join(root, named.group(1))):
            continue  # a missing file is a fault of its path
        if program_text(os.path.join(root, named.group(1))) != body:
            faults.append(f"{page}:{first}: the program shown is not {named.group(1)}")


def scratch_examples(root):
    """A copy of examples/ with the two files the pages make of them."""
    folder = tempfile.mkdtemp(prefix="kwinifile-docs-")
    for name in os.listdir(os.path.join(root, "examples")):
        source = os.path.join(root, "examples", name)
        if os.path.isfile(source):
            shutil.copy(source, folder)
    with open(os.path.join(folder, "plain.ini"), "rb") as f:
        plain = f.read()
    with open(os.path.join(folder, "linux.ini"), "wb") as f:
        f.write(plain.replace(b"\r\n", b"\n"))
    with open(os.path.join(folder, "latin1.ini"), "wb") as f:
        f.write(b"[A]\r\nk=\xe9t\xe9\r\n")
    return folder


def output_matches(shown, printed):
    """A shown line "..." ends what is compared; within a line "..." stands
    for any text."""
    for index, line in enumerate(shown):
        if line == "...":
            return True
        pattern = ".*".join(re.escape(part) for part in line.split("..."))
        if index >= len(printed) or not re.fullmatch(pattern, printed[index]):
            return False
    return len(shown) == len(printed)


def check_transcripts(root, page, lines, kwini, faults):
    transcripts = [(first, body) for _, first, body in blocks(lines)
                   if body and body[0].startswith("$ kwini ")]
    if not transcripts:
        return
    folder = scratch_examples(root)
    environment = dict(os.environ, PATH=os.path.dirname(kwini) + os.pathsep + os.environ["PATH"])
    try:
        for first, body in transcripts:
            starts = [i for i, line in enumerate(body) if line.startswith("$ ")] + [len(body)]
            for here, following in zip(starts, starts[1:]):
                command = body[here][2:]
                shown = body[here + 1:following]
                if not command.startswith("kwini "):
                    continue  # under Wine: the Wine stages run those
                run = subprocess.run(["bash", "-c", command], cwd=folder, env=environment,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                printed = run.stdout.decode("utf-8", "replace").splitlines()
                if not output_matches(shown, printed):
                    faults.append(f"{page}:{first + here}: `{command}` printed\n    "
                                  + "\n    ".join(printed))
    finally:
        shutil.rmtree(folder)


# "`build/native/bin/PROGRAM ARGUMENTS` prints `LINE`, `LINE` and `LINE`"
PRINTS = re.compile(r"`build/native/(bin/[^`]+)`\s+prints\s+((?:`[^`]+`(?:,\s*|\s+and\s+)?)+)")


def check_runs(root, page, lines, build, faults):
    text = " ".join(lines)
    for command, said in PRINTS.findall(text):
        words = command.split()
        if not os.path.isfile(os.path.join(build, words[0])):
            faults.append(f"{page}: `build/native/{words[0]}` is not built")
            continue
        run = subprocess.run([os.path.join(build, words[0])] + words[1:], cwd=root,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        printed = run.stdout.decode("utf-8", "replace").splitlines()
        for line in re.findall(r"`([^`]+)`", said):
            if line not in printed:
                faults.append(f"{page}: `build/native/{command}` does not print `{line}`")


def check_figures(page, lines, faults):
    if page.endswith("benchmarks.md"):
        return  # measured figures, none of them the header's
    for number, line in enumerate(lines, 1):
        for figure in HEADER_FIGURES:
            if figure in line:
                faults.append(f"{page}:{number}: {figure} is the header's to state; link to it")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--kwini")
    parser.add_argument("--build")
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root)
    faults = []
    for page in pages(root):
        with open(os.path.join(root, page), encoding="utf-8") as f:
            lines = f.read().splitlines()
        check_paths(root, page, lines, faults)
        check_programs(root, page, lines, faults)
        check_figures(page, lines, faults)
        if page == "README.md":
            check_quick_start(root, lines, faults)
        if arguments.build:
            check_runs(root, page, lines, os.path.abspath(arguments.build), faults)
        if arguments.kwini:
            check_transcripts(root, page, lines, os.path.abspath(arguments.kwini), faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
