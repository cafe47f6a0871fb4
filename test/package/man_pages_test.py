# SPDX-License-Identifier: MIT
"""The man(3) pages against include/kwinifile.h, read otherwise than the
pages' generator reads it.

    python3 man_pages_test.py PAGES-FOLDER HEADER C-COMPILER

Each page renders without a warning; each function's synopsis, as man shows
it, is the declaration the C preprocessor makes of the header; each page
gives the result codes the header's comment of that function gives; the
overview lists every result code with the value the compiler gives it.
"""

import os
import re
import subprocess
import sys

FUNCTIONS = ("KwIniFileOpen", "KwIniFileClose", "KwIniFileGetString", "KwIniFileGetInt",
             "KwIniFileGetIntWithDefault")
CODE = re.compile(r"\bKWINIFILE_(?:OK|BUFFERTOOSMALL|FAILED|INVALIDARG)\b")


def rendered(page):
    """The page as man shows it, and what man warned of."""
    shown = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                           env=dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8"))
    return shown.returncode, shown.stdout, shown.stderr


def section(text, title):
    """The section `title` of a rendered page, up to the next one."""
    found = re.search(rf"^{title}\n(.*?)(?=^[A-Z][A-Z ]+\n|\Z)", text, re.M | re.S)
    return found.group(1) if found else ""


def flat(text):
    return re.sub(r"\s+", " ", text).strip().replace("( ", "(").replace(" )", ")")


def preprocessed(header, compiler):
    """The header as the compiler sees it."""
    return subprocess.run([compiler, "-E", "-P", "-x", "c", header], capture_output=True,
                          text=True, check=True).stdout


def main(pages, header_path, compiler):
    failures = []
    with open(header_path, encoding="utf-8") as header_file:
        header = header_file.read()
    code = preprocessed(header_path, compiler)
    for name in ("kwinifile",) + FUNCTIONS:
        status, text, warnings = rendered(os.path.join(pages, f"{name}.3"))
        if status != 0 or warnings:
            failures.append(f"{name}.3: man exits {status}, warns:\n{warnings}")
            continue
        if name == "kwinifile":
            enum = re.search(r"enum tagKWINIFILERESULT \{(.*?)\}", code, re.S).group(1)
            members = re.findall(r"(KWINIFILE_\w+) = (\d+)", enum)
            listed = re.findall(r"^\s*(KWINIFILE_\w+) \((\d+)\)$", section(text, "RETURN VALUE"),
                                re.M)
            if listed != members:
                failures.append(f"kwinifile.3 lists the results {listed}, the header {members}")
            continue
        declared = re.search(rf"[^;{{}}]*\b{name}\s*\([^)]*\)\s*;", code).group(0)
        declared = flat(declared.replace('extern __attribute__((visibility("default")))', ""))
        synopsis = flat(section(text, "SYNOPSIS").replace("#include <kwinifile.h>", ""))
        if synopsis != declared:
            failures.append(f"{name}.3 declares\n  {synopsis}\nthe header\n  {declared}")
        comment = re.search(rf"/\*((?:(?!\*/).)*)\*/\s*KWINIFILE_EXTERN[^;]*\b{name}\s*\(",
                            header, re.S).group(1)
        # What the comment says from "Returns" to the end of that paragraph,
        # and the page's RETURN VALUE; the whole of each where it has none.
        returns = re.search(r"\bReturns\b(.*?)(?:\n\s*\*\s*\n|\Z)", comment, re.S)
        said = set(CODE.findall(returns.group(1) if returns else comment))
        shown = set(CODE.findall(section(text, "RETURN VALUE") if returns else text))
        if shown != said:
            failures.append(f"{name}.3 gives the results {sorted(shown)}, "
                            f"the header's comment {sorted(said)}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
