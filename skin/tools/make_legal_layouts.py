#!/usr/bin/env python3
"""Turns the licence and privacy texts into the layouts of their windows.

Each line of a text becomes one Label of the window's text area, so the
text files are already broken into display lines. Line 1 is the document
title, line 2 stays blank; both are set in the title font. A line that
starts with "# " is a section heading; a line that is just "#" is a blank
line at heading height. Every other line is body text ("" for a blank line).

Usage: make_legal_layouts.py [--out DIR]     (default: skin/layouts)
"""
import argparse
import pathlib
import string
import sys

SKIN = pathlib.Path(__file__).resolve().parent.parent
LEGAL = SKIN / "legal"

MAX_LINE_CHARS = 122
# The labels show their text as markup, so markup characters would not be
# drawn as typed.
MARKUP_CHARS = set("<>{}&")

TITLE = ("6", "30")
TITLE_GAP = ("6", "20")
BODY = ("0", "16")
HEADING = ("5", "18")


class TextError(Exception):
    pass


# (text file, layout file, window size, window title)
DOCUMENTS = [
    ("eula.txt", "eula.xml", "770,555", "License Agreement"),
    ("privacypolicy.txt", "privacypolicy.xml", "750,555", "Privacy Policy"),
]


def classify(lines, source):
    """Yields (font, height, text) for every line of a legal text."""
    if len(lines) < 2 or lines[1] != "":
        raise TextError("%s: line 1 must be the title and line 2 blank" % source)
    for number, line in enumerate(lines, start=1):
        if number == 1:
            style, text = TITLE, line
        elif number == 2:
            style, text = TITLE_GAP, line
        elif line == "#":
            style, text = HEADING, ""
        elif line.startswith("# "):
            style, text = HEADING, line[2:]
        elif line.startswith("#"):
            raise TextError("%s:%d: a heading starts with '# '" % (source, number))
        else:
            style, text = BODY, line
        if len(text) > MAX_LINE_CHARS:
            raise TextError("%s:%d: %d characters, at most %d fit"
                            % (source, number, len(text), MAX_LINE_CHARS))
        if text != text.rstrip() or "\t" in text:
            raise TextError("%s:%d: trailing white space or tab" % (source, number))
        bad = MARKUP_CHARS.intersection(text)
        if bad:
            raise TextError("%s:%d: markup character %s" % (source, number, "".join(sorted(bad))))
        yield style[0], style[1], text


def attribute(value):
    return (value.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def label(font, height, text):
    return ('            <Label font="%s" height="%s" textcolor="#FF000000" showhtml="true" text="%s" />'
            % (font, height, attribute(text)))


def read_lines(path):
    data = path.read_bytes()
    if data.startswith(b"\xef\xbb\xbf"):
        raise TextError("%s: no byte-order mark, please" % path.name)
    text = data.decode("utf-8")
    if not text.endswith("\n"):
        raise TextError("%s: the last line must end with a newline" % path.name)
    return text[:-1].split("\n")


def build(text_name, size, title):
    template = string.Template((LEGAL / "window.xml.in").read_text(encoding="utf-8"))
    lines = read_lines(LEGAL / text_name)
    labels = "\n".join(label(*row) for row in classify(lines, text_name))
    return template.substitute(size=size, title=attribute(title), lines=labels)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=SKIN / "layouts")
    args = parser.parse_args(argv)
    try:
        for text_name, layout_name, size, title in DOCUMENTS:
            layout = build(text_name, size, title)
            (args.out / layout_name).write_bytes(layout.encode("utf-8"))
    except TextError as error:
        print("make_legal_layouts: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
