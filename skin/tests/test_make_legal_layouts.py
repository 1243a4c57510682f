"""make_legal_layouts.py: one styled Label per line, and refusals."""
import pathlib
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import make_legal_layouts as legal  # noqa: E402


def styles(lines):
    return list(legal.classify(lines, "test.txt"))


class ClassifyTest(unittest.TestCase):
    def test_title_gap_body_and_headings(self):
        rows = styles(["Title", "", "Body", "", "#", "# Heading", "- item"])
        self.assertEqual(rows, [("6", "30", "Title"), ("6", "20", ""), ("0", "16", "Body"),
                                ("0", "16", ""), ("5", "18", ""), ("5", "18", "Heading"),
                                ("0", "16", "- item")])

    def test_122_characters_fit_and_123_do_not(self):
        styles(["T", "", "x" * 122, "# " + "y" * 122])
        with self.assertRaisesRegex(legal.TextError, "test.txt:3: 123 characters"):
            styles(["T", "", "x" * 123])
        with self.assertRaisesRegex(legal.TextError, "test.txt:3: 123 characters"):
            styles(["T", "", "# " + "y" * 123])

    def test_second_line_must_be_blank(self):
        with self.assertRaisesRegex(legal.TextError, "line 2 blank"):
            styles(["Title", "Not blank"])

    def test_markup_characters_are_refused(self):
        for text in ("a <b> c", "R&D", "{x}"):
            with self.subTest(text=text), self.assertRaisesRegex(legal.TextError, "markup"):
                styles(["T", "", text])

    def test_heading_marker_needs_a_space(self):
        with self.assertRaisesRegex(legal.TextError, "starts with '# '"):
            styles(["T", "", "#Heading"])

    def test_trailing_space_is_refused(self):
        with self.assertRaisesRegex(legal.TextError, "trailing"):
            styles(["T", "", "word "])


class LabelTest(unittest.TestCase):
    def test_quotes_survive_as_attribute_text(self):
        line = legal.label("0", "16", 'the "Software" and \'you\'')
        element = ET.fromstring(line.strip())
        self.assertEqual(element.get("text"), 'the "Software" and \'you\'')
        self.assertEqual((element.get("font"), element.get("height"), element.get("textcolor"),
                          element.get("showhtml")), ("0", "16", "#FF000000", "true"))


class BuildTest(unittest.TestCase):
    def test_window_holds_every_line_in_order(self):
        layout = ET.fromstring(legal.build("privacypolicy.txt", "750,555", "Privacy Policy"))
        area = [e for e in layout.iter() if e.get("vscrollbar") == "true"][0]
        source = (legal.LEGAL / "privacypolicy.txt").read_text(encoding="utf-8").splitlines()
        texts = [label.get("text") for label in area]
        self.assertEqual(len(texts), len(source))
        self.assertEqual(texts[0], source[0])
        self.assertEqual(texts[-1], source[-1])
        self.assertEqual(layout.get("size"), "750,555")


if __name__ == "__main__":
    unittest.main()
