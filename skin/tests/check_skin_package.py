#!/usr/bin/env python3
"""Checks the built skin archive against what the installer's windows need.

Usage: check_skin_package.py --zip skin.zip [--no-source-check]
Prints one line per problem and exits 1 if there is any. Unless told not
to, it also regenerates the licence and privacy layouts from their texts and
compares them with the packed ones.
"""
import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

import expectations as want
from package_reader import (BOM, RECT_KEYS, Package, image_size, parse_attribute_list,
                            parse_image_description)

SKIN = pathlib.Path(__file__).resolve().parent.parent


def high_dpi_name(name):
    stem, ext = os.path.splitext(name)
    return stem + want.HIGH_DPI_MARK + ext


def low_dpi_name(name):
    """The 1x name of an image's 2x art, or None if the name has no 2x mark."""
    stem, ext = os.path.splitext(name)
    if not stem.endswith(want.HIGH_DPI_MARK):
        return None
    return stem[:-len(want.HIGH_DPI_MARK)] + ext


class Checker:
    def __init__(self, package):
        self.package = package
        self.problems = []
        self.trees = {}

    def fail(self, message):
        self.problems.append(message)

    def run(self):
        self.check_entries()
        self.parse_layouts()
        self.check_image_files()
        for layout, tree in self.trees.items():
            self.check_named_images(layout, tree)
        self.check_windows()
        self.check_pages_included()
        self.check_fonts()
        self.check_controls()
        self.check_attributes()
        self.check_scroll_bar_defaults()
        self.check_legal_texts()
        for layout, tree in self.trees.items():
            self.check_accessible_names(layout, tree)
        return self.problems

    def check_entries(self):
        expected = set(want.LAYOUTS) | set(want.IMAGES) | {high_dpi_name(i) for i in want.IMAGES}
        names = self.package.names()
        for name in sorted(expected - names):
            self.fail("missing from the package: %s" % name)
        for name in sorted(names - expected):
            self.fail("unexpected entry in the package: %s" % name)
        for name, info in sorted(self.package.infos.items()):
            if "/" in name or "\\" in name:
                self.fail("entry %s is not flat" % name)
            if info.compress_type != zipfile.ZIP_DEFLATED:
                self.fail("entry %s is not deflated" % name)

    def parse_layouts(self):
        for layout in want.LAYOUTS:
            if layout not in self.package.names():
                continue
            data = self.package.read(layout)
            has_bom = data.startswith(BOM)
            if layout in want.LAYOUTS_WITH_BOM and not has_bom:
                self.fail("%s: must begin with a UTF-8 byte-order mark" % layout)
            if layout in want.LAYOUTS_WITHOUT_BOM and has_bom:
                self.fail("%s: must not begin with a byte-order mark" % layout)
            try:
                data.decode("utf-8")
                self.trees[layout] = ET.fromstring(data)
            except (UnicodeDecodeError, ET.ParseError) as error:
                self.fail("%s: not well-formed UTF-8 XML: %s" % (layout, error))

    def image_bounds(self, name):
        """Width and height of a packed image, or None if it cannot be read."""
        if name not in self.package.names():
            return None
        try:
            width, height, _ = image_size(self.package.read(name))
        except ValueError:
            return None
        return width, height

    def check_image_file(self, name, size, note=""):
        """Checks an image's format and size; returns its size if it could be read."""
        try:
            width, height, kind = image_size(self.package.read(name))
        except ValueError as error:
            self.fail("%s: %s" % (name, error))
            return None
        expected_kind = "png" if name.endswith(".png") else "jpeg"
        if kind != expected_kind:
            self.fail("%s: holds %s data" % (name, kind))
        if (width, height) != size:
            self.fail("%s: %dx%d, must be %dx%d%s" % (name, width, height, size[0], size[1], note))
        return width, height

    def check_image_files(self):
        names = self.package.names()
        for name, size in sorted(want.IMAGES.items()):
            if name in names:
                # The 2x art must fit the 1x file as packed, even a wrong one.
                size = self.check_image_file(name, size) or size
            partner = high_dpi_name(name)
            if partner in names:
                self.check_image_file(partner, tuple(want.HIGH_DPI_FACTOR * v for v in size),
                                      " (twice %s)" % name)
        for name in sorted(names):
            base = low_dpi_name(name)
            if base is not None and base not in names:
                self.fail("%s: no 1x image %s beside it" % (name, base))
        for pressed, hot in (want.PRESSED_SAME_AS_HOT,
                             tuple(high_dpi_name(n) for n in want.PRESSED_SAME_AS_HOT)):
            if pressed in names and hot in names and self.package.read(pressed) != self.package.read(hot):
                self.fail("%s must be identical to %s" % (pressed, hot))

    def check_description(self, where, description):
        try:
            image = parse_image_description(description)
        except ValueError as error:
            self.fail("%s: %s" % (where, error))
            return
        name = image["file"]
        if name not in want.IMAGES:
            self.fail("%s: names %s, which is not an image of the skin" % (where, name))
            return
        bounds = self.image_bounds(name)
        if bounds is None:
            self.fail("%s: %s is not in the package or not readable" % (where, name))
            return
        width, height = bounds
        left, top, right, bottom = image.get("source", (0, 0, width, height))
        if not (0 <= left < right <= width and 0 <= top < bottom <= height):
            self.fail("%s: source %s lies outside %s (%dx%d)"
                      % (where, image["source"], name, width, height))
        for key in RECT_KEYS:
            if key in image and any(v < 0 for v in image[key]):
                self.fail("%s: negative %s" % (where, key))

    def check_named_images(self, layout, tree):
        for element in tree.iter():
            for attribute in want.IMAGE_ATTRIBUTES:
                if attribute in element.attrib:
                    where = "%s: %s %s" % (layout, element.get("name", element.tag), attribute)
                    self.check_description(where, element.attrib[attribute])

    def check_windows(self):
        for layout, (size, caption) in want.WINDOWS.items():
            root = self.trees.get(layout)
            if root is None:
                continue
            if root.tag != "Window":
                self.fail("%s: the root element is %s, not Window" % (layout, root.tag))
                continue
            if root.get("size") != size:
                self.fail("%s: window size %s, must be %s" % (layout, root.get("size"), size))
            if root.get("caption") != caption:
                self.fail("%s: caption %s, must be %s" % (layout, root.get("caption"), caption))
        for page in want.PAGES:
            root = self.trees.get(page)
            if root is not None and root.tag != "Windows":
                self.fail("%s: the root element is %s, not Windows" % (page, root.tag))

    def check_pages_included(self):
        root = self.trees.get("install.xml")
        if root is None:
            return
        tabs = [e for e in root.iter("TabLayout") if e.get("name") == "wizard_setup_tab"]
        if len(tabs) != 1:
            return  # reported with the controls
        sources = [child.get("source") for child in tabs[0] if child.tag == "Include"]
        if sources != want.PAGES:
            self.fail("install.xml: wizard_setup_tab includes %s, must include %s in this order"
                      % (sources, want.PAGES))

    def declared_fonts(self, layout):
        root = self.trees.get(layout)
        fonts = {}
        for font in (root.iter("Font") if root is not None else []):
            try:
                fonts[int(font.get("id"))] = font
            except (TypeError, ValueError):
                self.fail("%s: font without a numeric id" % layout)
        return fonts

    def check_font_table(self, layout, table):
        fonts = self.declared_fonts(layout)
        if sorted(fonts) != sorted(table):
            self.fail("%s: declares fonts %s, must declare %s" % (layout, sorted(fonts), sorted(table)))
        for number, (size, bold, default) in table.items():
            font = fonts.get(number)
            if font is None:
                continue
            got = (font.get("name"), font.get("size"), font.get("bold", "false"),
                   font.get("default", "false"), font.get("shared"),
                   font.get("italic", "false"), font.get("underline", "false"))
            expected = (want.FONT_FACE, str(size), str(bold).lower(), str(default).lower(), "true",
                        "false", "false")
            if got != expected:
                self.fail("%s: font %d is %s, must be %s" % (layout, number, got, expected))

    def check_fonts(self):
        if "install.xml" in self.trees:
            self.check_font_table("install.xml", want.MAIN_FONTS)
        for layout in ("msgBox.xml", "pathmsgbox.xml"):
            if layout in self.trees:
                self.check_font_table(layout, want.MESSAGE_BOX_FONTS)
        for layout in ("eula.xml", "privacypolicy.xml") + tuple(want.PAGES):
            if self.trees.get(layout) is not None and self.declared_fonts(layout):
                self.fail("%s: must use the shared fonts, not declare its own" % layout)
        for layout, tree in self.trees.items():
            for element in tree.iter():
                font = element.get("font")
                if font is not None and (not font.isdigit() or int(font) not in want.MAIN_FONTS):
                    self.fail("%s: %s uses undeclared font %s"
                              % (layout, element.get("name", element.tag), font))

    def named(self, layout, name):
        root = self.trees.get(layout)
        return [] if root is None else [e for e in root.iter() if e.get("name") == name]

    def check_controls(self):
        for layout, name, tag, shown in want.CONTROLS:
            if layout not in self.trees:
                continue
            found = self.named(layout, name)
            if len(found) != 1:
                self.fail("%s: %d elements named %s, must be one" % (layout, len(found), name))
                continue
            element = found[0]
            if element.tag != tag:
                self.fail("%s: %s is a %s, must be a %s" % (layout, name, element.tag, tag))
            if (element.get("visible", "true") == "true") != shown:
                self.fail("%s: %s must be %s at load" % (layout, name, "shown" if shown else "hidden"))
            if element.get("enabled", "true") != "true":
                self.fail("%s: %s must be enabled at load" % (layout, name))
        for layout, name in want.ABSENT:
            if self.named(layout, name):
                self.fail("%s: must have no %s" % (layout, name))

    def check_accessible_names(self, layout, tree):
        """Every control that takes the focus or a click has a name a screen
        reader says: its accname, text or tooltip; an edit field may take the
        text of the label before it in its row, as the kit names it."""
        parents = {child: parent for parent in tree.iter() for child in parent}
        for element in tree.iter():
            if element.tag not in want.FOCUSABLE_CLASSES:
                continue
            if any(element.get(a) for a in want.NAME_ATTRIBUTES):
                continue
            if element.tag in want.LABELLED_CLASSES and element in parents:
                row = list(parents[element])
                before = row[:row.index(element)]
                if any(e.tag in want.LABEL_CLASSES and e.get("text") for e in before):
                    continue
            self.fail("%s: %s %s has no name for screen readers (accname, text or tooltip)"
                      % (layout, element.tag, element.get("name", "without a name")))

    def check_attributes(self):
        for layout, name, attribute, value in want.ATTRIBUTES:
            for element in self.named(layout, name):
                if element.get(attribute) != value:
                    self.fail("%s: %s %s is %r, must be %r"
                              % (layout, name, attribute, element.get(attribute), value))

    def check_scroll_bar_defaults(self):
        parts = {"button1": "0,0,8,8", "button2": "0,42,8,50", "thumb": "0,8,8,25"}
        for layout in want.LEGAL_TEXTS:
            root = self.trees.get(layout)
            if root is None:
                continue
            defaults = [d for d in root.iter("Default") if d.get("name") == "VScrollBar"]
            if len(defaults) != 1 or defaults[0].get("shared") != "true":
                self.fail("%s: needs one shared Default for VScrollBar" % layout)
                continue
            try:
                values = parse_attribute_list(defaults[0].get("value", ""))
            except ValueError as error:
                self.fail("%s: VScrollBar default: %s" % (layout, error))
                continue
            if values.get("width") != "8":
                self.fail("%s: the scroll bar must be 8 wide" % layout)
            for part, source in parts.items():
                for state in ("normal", "hot", "pushed"):
                    key = "%s%simage" % (part, state)
                    where = "%s: VScrollBar %s" % (layout, key)
                    if key not in values:
                        self.fail("%s is missing" % where)
                        continue
                    self.check_description(where, values[key])
                    expected = "file='scroll.png' source='%s'" % source
                    if not values[key].startswith(expected):
                        self.fail("%s must be %s" % (where, expected))

    def check_legal_texts(self):
        for layout, (count, headings, blank_headings) in want.LEGAL_TEXTS.items():
            root = self.trees.get(layout)
            if root is None:
                continue
            areas = [e for e in root.iter() if e.get("vscrollbar") == "true"]
            if len(areas) != 1:
                self.fail("%s: needs exactly one scrolling text area" % layout)
                continue
            lines = list(areas[0])
            if len(lines) != count:
                self.fail("%s: %d lines, must be %d" % (layout, len(lines), count))
            styles = [(line.get("font"), line.get("height")) for line in lines]
            if styles[:2] != [("6", "30"), ("6", "20")] or (len(lines) > 1 and lines[1].get("text") != ""):
                self.fail("%s: the first line is the title (font 6, 30 high), the second a blank "
                          "line (font 6, 20 high)" % layout)
            found_headings = 0
            found_blank_headings = 0
            for number, line in enumerate(lines, start=1):
                text = line.get("text")
                where = "%s: line %d" % (layout, number)
                if line.tag != "Label" or text is None:
                    self.fail("%s is not a Label with a text" % where)
                    continue
                if len(text) > want.MAX_LINE_CHARS:
                    self.fail("%s has %d characters, at most %d" % (where, len(text), want.MAX_LINE_CHARS))
                if line.get("textcolor") != "#FF000000" or line.get("showhtml") != "true":
                    self.fail("%s must be black with showhtml true" % where)
                if number > 2:
                    if styles[number - 1] == ("5", "18"):
                        found_headings += 1
                        found_blank_headings += text == ""
                    elif styles[number - 1] != ("0", "16"):
                        self.fail("%s: font %s height %s; body lines are font 0, 16 high, headings "
                                  "font 5, 18 high" % (where, *styles[number - 1]))
            if (found_headings, found_blank_headings) != (headings, blank_headings):
                self.fail("%s: %d heading lines (%d blank), must be %d (%d blank)"
                          % (layout, found_headings, found_blank_headings, headings, blank_headings))


def check_generated_layouts(package):
    """The packed legal layouts are what the generator makes of the texts."""
    problems = []
    with tempfile.TemporaryDirectory() as out:
        result = subprocess.run([sys.executable, str(SKIN / "tools" / "make_legal_layouts.py"),
                                 "--out", out], capture_output=True, text=True)
        if result.returncode != 0:
            return ["make_legal_layouts.py failed: %s" % result.stderr.strip()]
        for layout in want.LEGAL_TEXTS:
            generated = (pathlib.Path(out) / layout).read_bytes()
            if layout in package.names() and package.read(layout) != generated:
                problems.append("%s is out of date: run skin/tools/make_legal_layouts.py" % layout)
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zip", required=True, type=pathlib.Path)
    parser.add_argument("--no-source-check", action="store_true")
    args = parser.parse_args(argv)
    if not args.zip.is_file():
        print("%s is missing: build the skin_package target first" % args.zip)
        return 1
    package = Package(args.zip)
    problems = Checker(package).run()
    if not args.no_source_check:
        problems += check_generated_layouts(package)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
