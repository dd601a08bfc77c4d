#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the lumodb(1) manual page from the program's own --help and --list-codes texts, the
format options that FORMATS=PROGRAM lists, and a template that holds what --help does not say (files, fonts and sizes, examples).

    make_manpage.py PROGRAM TEMPLATE OUTPUT[.gz] [NAME=VALUE ...]

The template's @HELP@ becomes the sections read from --help, @CODES@ the list of symbology codes,
and each @NAME@ the VALUE given on the command line. Generating the page at build time keeps it
true as the options change.
"""
import gzip
import re
import subprocess
import sys

# A list item of --help: two blanks, a tag, at least two blanks, its text.
ITEM = re.compile(r"^  (\S(?:.*?\S)??)(?: {2,}(.*))?$")
HEADING = re.compile(r"^([A-Z][A-Za-z ]*?)(?: \((.*)\))?:(?: (.*))?$")


def run(program, option):
    result = subprocess.run([program, option], capture_output=True, text=True, check=True)
    return result.stdout


def escape(text):
    """Roff text: backslashes kept, and a dash that is not a word's hyphen made a minus sign
    (options and Topics must be typed with the ASCII minus)."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![a-z])-|-(?![a-z])", r"\\-", text)
    return text


def line(text):
    # A line starting with a dot or quote would be read as a request.
    text = escape(text)
    return "\\&" + text if text[:1] in (".", "'") else text


def tag(text):
    """Bold for what is typed literally, italic for a value to fill in (--separator=C)."""
    name, eq, value = text.partition("=")
    out = "\\fB" + escape(name) + "\\fR"
    if eq:
        out += "=\\fI" + escape(value) + "\\fR"
    return out


def synopsis(lines):
    out = []
    for text in lines:
        words = text.split(None, 1)
        rest = words[1] if len(words) > 1 else ""
        usage, _, note = rest.partition("(")
        out.append(".SY " + words[0])
        for word in usage.split():
            if word.startswith("["):
                out.append(".RI [ " + escape(word.strip("[]")) + " ]")
            else:
                out.append(".I " + escape(word))
        if note:
            out.append("(" + escape(note.strip()))
        out.append(".YS")
    return out


def sections(help_text):
    """Turns --help into man page sections: the usage lines become SYNOPSIS, paragraphs before
    the first heading DESCRIPTION, each "Heading:" block a section of that name with its
    two-column lines as a tagged list."""
    out = []
    blocks = [b.split("\n") for b in help_text.strip("\n").split("\n\n")]
    first = blocks.pop(0)
    usage = [re.sub(r"^(Usage:)?\s+", "", t) for t in first]
    out.append(".SH SYNOPSIS")
    out += synopsis(usage)
    out.append(".SH DESCRIPTION")
    for block in blocks:
        heading = HEADING.match(block[0])
        if heading and heading.group(1) == "Example":
            continue  # the page's template has EXAMPLES of its own
        if heading:
            name, note, rest = heading.groups()
            out.append(".SH " + name.upper())
            intro = " ".join(x for x in (rest, note and note[0].upper() + note[1:] + ".") if x)
            if intro:
                out += [".PP", line(intro)]
            block = block[1:]
        else:
            out.append(".PP")
        in_list = False
        previous = ""
        for text in block:
            item = ITEM.match(text)
            if text.startswith("   ") and in_list:
                # A line of its own in --help (a new sentence after a closed one) stays one here.
                if previous.rstrip().endswith((".", ")", ";")) and text.strip()[:1].isupper():
                    out.append(".br")
                out.append(line(text.strip()))
            elif item:
                out += [".TP", tag(item.group(1))]
                if item.group(2):
                    out.append(line(item.group(2)))
                in_list = True
            else:
                if in_list:
                    out.append(".PP")
                    in_list = False
                out.append(line(text.strip()))
            previous = text
    return out


def codes(list_text, formats_text=""):
    """The code list, each code followed by its format options (the Topic's OPTION) and what each
    does."""
    formats = {}
    for row in formats_text.splitlines():
        code, option, what = row.split("\t", 2)
        formats.setdefault(code, []).append((option, what))
    out = []
    for row in list_text.splitlines():
        code, family, name = (row.split("\t") + ["", ""])[:3]
        out += [".TP", "\\fB" + escape(code) + "\\fR", line(name + ("; font " + family if family else ""))]
        if code in formats:
            out += [".RS", ".PD 0"]
            for option, what in formats[code]:
                out += [".TP 4", "\\fB" + escape(option) + "\\fR", line(what)]
            out += [".PD", ".RE"]
    return out


def main():
    program, template, output = sys.argv[1:4]
    values = dict(arg.split("=", 1) for arg in sys.argv[4:])
    with open(template, encoding="utf-8") as f:
        page = f.read()
    values["HELP"] = "\n".join(sections(run(program, "--help")))
    formats = values.pop("FORMATS", None)  # a program that lists the codes' format options
    if "@CODES@" in page:  # a page of a program without --list-codes has none
        formats_text = ""
        if formats:
            formats_text = subprocess.run([formats], capture_output=True, text=True, check=True).stdout
        values["CODES"] = "\n".join(codes(run(program, "--list-codes"), formats_text))
    for name, value in values.items():
        page = page.replace("@" + name + "@", value)
    leftover = re.search(r"@[A-Z_]+@", page)
    if leftover:
        sys.exit(f"{template}: no value for {leftover.group(0)}")
    if output.endswith(".gz"):
        # No name or time stamp in the header, so that every build writes the same bytes.
        with open(output, "wb") as raw, gzip.GzipFile("", "wb", 9, raw, mtime=0) as f:
            f.write(page.encode("utf-8"))
    else:
        with open(output, "w", encoding="utf-8") as f:
            f.write(page)


if __name__ == "__main__":
    main()
