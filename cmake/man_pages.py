# SPDX-License-Identifier: MIT
"""Writes the man(3) pages of the C interface from include/kwinifile.h.

    python3 man_pages.py HEADER OUTPUT-DIRECTORY

One page a function (its comment and declaration) and kwinifile.3, the
overview (the header's opening comment and the result codes). The header is
the manual; the pages are its text laid out for man, so they say what it
says and cannot drift from it.

The comments are read by their layout: paragraphs apart by an empty comment
line; "name: text" items (parameters) and "- text" items (lists), each item's
further lines indented; "Returns" followed by indented "CODE  text" lines.
"""

import os
import re
import sys

FUNCTION = re.compile(
    r"/\*((?:(?!\*/).)*)\*/\s*KWINIFILE_EXTERN\s+(\w+)\s+KWINIFILE_CALL\s+(\w+)\s*\(([^)]*)\)\s*;",
    re.S)
ENUM = re.compile(r"typedef enum (\w+) \{(.*?)\} \1;", re.S)
ENUM_MEMBER = re.compile(r"(\w+) = (\d+),?\s*/\*(.*?)\*/", re.S)
VERSION = re.compile(r'^#define KWINIFILE_VERSION_STRING "([^"]+)"$', re.M)
ITEM = re.compile(r"^([A-Za-z][\w, ]*): (.*)$")
RESULT = re.compile(r"^(KWINIFILE_[A-Z]+) +(.*)$")


def comment_lines(body):
    """A comment's text, one entry a line, " * " taken off."""
    lines = []
    for line in body.split("\n"):
        line = re.sub(r"^\s*\* ?", "", line.rstrip())
        lines.append(line)
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    return lines


def paragraphs(lines):
    """Lines split at empty ones."""
    found, current = [], []
    for line in lines:
        if line.strip():
            current.append(line)
        elif current:
            found.append(current)
            current = []
    if current:
        found.append(current)
    return found


def roff(text):
    """text as roff reads it literally: backslashes and minus signs escaped,
    and no line taken for a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def joined(lines):
    """Lines of one run of text, as one."""
    return " ".join(line.strip() for line in lines)


def items(lines, pattern):
    """Items that each start on an unindented line matching pattern, with
    the indented lines after it: [(match, text)]."""
    found = []
    for line in lines:
        match = pattern.match(line)
        if match and not line.startswith(" "):
            found.append([match, [match.group(2)]])
        elif found:
            found[-1][1].append(line)
        else:
            return None
    return [(match, joined(text)) for match, text in found]


def render_paragraph(lines):
    """One paragraph of a comment, as roff."""
    if lines[0].startswith("- ") or lines[0].startswith(" - "):
        # The list ends at a line that is neither an item nor indented under one.
        end = next((index for index, line in enumerate(lines)
                    if index and not line.startswith(" ")), len(lines))
        bullets = items([line.strip() if line.lstrip().startswith("- ") else line
                         for line in lines[:end]], re.compile(r"^- ()(.*)$"))
        rest = render_paragraph(lines[end:]) if end < len(lines) else ""
        return "".join(f".IP \\(bu 2\n{roff(text)}\n" for _, text in bullets) + rest
    if lines[0].strip() == "Returns" and len(lines) > 1:
        results = items([line.strip() if RESULT.match(line.strip()) else line
                         for line in lines[1:]], RESULT)
        if results:
            return "".join(f".TP\n.B {match.group(1)}\n{roff(text)}\n"
                           for match, text in results)
    parameters = items(lines, ITEM)
    if parameters and len(parameters[0][0].group(1).split()) <= 3:
        return "".join(f".TP\n.I {roff(match.group(1))}\n{roff(text)}\n"
                       for match, text in parameters)
    # A paragraph that opens with a list goes on as that list.
    for index, line in enumerate(lines):
        if line.startswith(" - "):
            return (f".PP\n{roff(joined(lines[:index]))}\n"
                    + render_paragraph(lines[index:]))
    return f".PP\n{roff(joined(lines))}\n"


def heading(name, version, title):
    return (f'.TH {name.upper()} 3 "" "kwinifile {version}" "kwinifile manual"\n.nh\n'
            f".SH NAME\n{name} \\- {roff(title)}\n")


def declaration(result, name, parameters):
    """The declaration as a C programmer writes it, no export macros, one
    parameter a line after the first."""
    parameters = [re.sub(r"\s+", " ", p.strip()) for p in parameters.split(",")]
    indent = " " * (len(result) + len(name) + 2)
    return f"{result} {name}(" + (",\n" + indent).join(parameters) + ");"


def function_page(version, result, name, parameters, comment, others):
    """The page of one function."""
    lines = comment_lines(comment)
    described = paragraphs(lines)
    first = re.sub(r"\.$", "", joined(described[0]).split(". ")[0])
    title = first[0].lower() + first[1:]
    returns = [p for p in described if p[0].startswith("Returns")]
    page = heading(name, version, title)
    page += ".SH SYNOPSIS\n.nf\n.B #include <kwinifile.h>\n.PP\n"
    page += "".join(f".B \"{roff(line)}\"\n"
                    for line in declaration(result, name, parameters).split("\n"))
    page += ".fi\n"
    page += ".SH DESCRIPTION\n"
    page += "".join(render_paragraph(p) for p in described if p not in returns)
    if returns:
        page += ".SH RETURN VALUE\n" + "".join(render_paragraph(p) for p in returns)
    page += ".SH SEE ALSO\n" + ",\n".join(f".BR {other} (3)" for other in others) + "\n"
    return page


def overview_page(version, comment, enum_name, members, functions):
    """kwinifile.3: the opening comment, the result codes and the functions."""
    described = paragraphs(comment_lines(comment))
    page = heading("kwinifile", version, "read INI files exactly as they are on disk")
    page += ".SH SYNOPSIS\n.nf\n.B #include <kwinifile.h>\n.fi\n.SH DESCRIPTION\n"
    # The file's own name line is no text of the manual.
    for paragraph in described[1:]:
        topic = re.match(r"^([A-Z][\w+ ]*)\. (.*)$", paragraph[0])
        if topic and len(topic.group(1).split()) <= 3:
            page += f".SS {roff(topic.group(1))}\n"
            paragraph = [topic.group(2)] + paragraph[1:]
        elif paragraph[0].endswith(":") and len(paragraph) > 1 and paragraph[1].startswith(" - "):
            page += f".SS {roff(paragraph[0].rstrip(':'))}\n"
            paragraph = paragraph[1:]
        elif paragraph[0].rstrip(".").count(" ") < 3 and paragraph[0].endswith("."):
            page += f".SS {roff(paragraph[0].rstrip('.'))}\n"
            paragraph = paragraph[1:]
        if paragraph:
            page += render_paragraph(paragraph)
    page += f".SH RETURN VALUE\nResults are of type\n.BR {enum_name} :\n"
    for member, value, text in members:
        page += f".TP\n.BR {member} \" (\" {value} )\n{roff(joined(comment_lines(text)))}\n"
    page += ".SH SEE ALSO\n" + ",\n".join(f".BR {name} (3)" for name in functions) + "\n"
    return page


def main(header_path, output):
    with open(header_path, encoding="utf-8") as header_file:
        header = header_file.read()
    version = VERSION.search(header).group(1)
    opening = re.search(r"/\* kwinifile\.h(.*?)\*/", header, re.S).group(1)
    enum_name, enum_body = ENUM.search(header).groups()
    members = ENUM_MEMBER.findall(enum_body)
    functions = FUNCTION.findall(header)
    names = [name for _, _, name, _ in functions]
    os.makedirs(output, exist_ok=True)
    pages = {"kwinifile": overview_page(version, opening, enum_name, members, names)}
    for comment, result, name, parameters in functions:
        others = ["kwinifile"] + [other for other in names if other != name]
        pages[name] = function_page(version, result, name, parameters, comment, others)
    for name, page in pages.items():
        with open(os.path.join(output, f"{name}.3"), "w", encoding="utf-8") as out:
            out.write(page)


if __name__ == "__main__":
    main(*sys.argv[1:])
