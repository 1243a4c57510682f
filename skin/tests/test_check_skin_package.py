"""The package check finds each kind of fault in an otherwise good package.

Each test copies the built archive (SKIN_ZIP), spoils one thing and expects
the check to name it; the untouched archive must pass.
"""
import os
import pathlib
import struct
import tempfile
import unittest
import zipfile
import zlib

import check_skin_package
from check_skin_package import high_dpi_name, low_dpi_name
from package_reader import Package, image_size, parse_image_description

SKIN_ZIP = os.environ.get("SKIN_ZIP")


def png_bytes(width, height):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + b"\x00\x00\x00\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


@unittest.skipUnless(SKIN_ZIP, "SKIN_ZIP names the built skin archive")
class SpoiledPackageTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        with zipfile.ZipFile(SKIN_ZIP) as good:
            self.entries = {info.filename: good.read(info) for info in good.infolist()}

    def tearDown(self):
        self.scratch.cleanup()

    def problems(self, stored=()):
        path = pathlib.Path(self.scratch.name) / "spoiled.zip"
        with zipfile.ZipFile(path, "w") as spoiled:
            for name, data in self.entries.items():
                method = zipfile.ZIP_STORED if name in stored else zipfile.ZIP_DEFLATED
                spoiled.writestr(zipfile.ZipInfo(name), data, compress_type=method)
        return check_skin_package.Checker(Package(path)).run()

    def edit(self, name, old, new):
        data = self.entries[name]
        old, new = old.encode("utf-8"), new.encode("utf-8")
        self.assertIn(old, data, "the test's premise no longer holds")
        self.entries[name] = data.replace(old, new, 1)

    def assertReported(self, fragment, **kwargs):
        problems = self.problems(**kwargs)
        self.assertTrue(any(fragment in p for p in problems),
                        "%r not among %s" % (fragment, problems))

    def test_good_package_passes(self):
        self.assertEqual(self.problems(), [])

    def test_good_package_matches_its_sources(self):
        self.assertEqual(check_skin_package.check_generated_layouts(Package(SKIN_ZIP)), [])

    def test_image_only_button_without_a_name(self):
        self.edit("msgBox.xml", 'name="btn_close" accname="Close"', 'name="btn_close"')
        self.assertReported("msgBox.xml: Button btn_close has no name for screen readers")

    def test_edit_field_without_its_label(self):
        self.edit("configpage.xml", 'text="Installation Path', 'tooltip="Installation Path')
        self.assertReported("configpage.xml: RichEdit edit_dir has no name for screen readers")

    def test_missing_byte_order_mark(self):
        self.entries["installingpage.xml"] = self.entries["installingpage.xml"][3:]
        self.assertReported("installingpage.xml: must begin with a UTF-8 byte-order mark")

    def test_unwanted_byte_order_mark(self):
        self.entries["msgBox.xml"] = b"\xef\xbb\xbf" + self.entries["msgBox.xml"]
        self.assertReported("msgBox.xml: must not begin with a byte-order mark")

    def test_broken_xml(self):
        self.edit("pathmsgbox.xml", "</Window>", "</Windo>")
        self.assertReported("pathmsgbox.xml: not well-formed")

    def test_image_of_wrong_size(self):
        self.entries["min2.png"] = png_bytes(15, 14)
        self.assertReported("min2.png: 15x14, must be 14x14")

    def test_jpeg_data_under_png_name(self):
        self.entries["bg0.png"] = self.entries["bg1.jpg"]
        self.assertReported("bg0.png: holds jpeg data")

    def test_missing_image(self):
        del self.entries["scroll.png"]
        problems = self.problems()
        self.assertIn("missing from the package: scroll.png", problems)
        self.assertTrue(any("VScrollBar thumbnormalimage: scroll.png is not in the package" in p
                            for p in problems), problems)

    def test_layout_names_unknown_image(self):
        self.edit("finishpage.xml", 'bkimage="line.png"', 'bkimage="lines.png"')
        self.assertReported("names lines.png")

    def test_scroll_part_outside_the_strip(self):
        self.edit("eula.xml", "source='0,42,8,50'", "source='0,42,8,51'")
        self.assertReported("eula.xml: VScrollBar button2normalimage: source (0, 42, 8, 51) lies outside")

    def test_pressed_install_button_differs_from_hovered(self):
        self.entries["btn_installation_pressed.png"] = self.entries["btn_installation_normal.png"]
        self.assertReported("btn_installation_pressed.png must be identical")

    def test_faults_of_the_2x_art(self):
        good = dict(self.entries)
        cases = [
            ("partner missing", lambda: self.entries.pop("ok@2x.png"),
             "missing from the package: ok@2x.png"),
            ("not twice as wide", lambda: self.entries.update({"min2@2x.png": png_bytes(27, 28)}),
             "min2@2x.png: 27x28, must be 28x28 (twice min2.png)"),
            ("not twice as high", lambda: self.entries.update({"scroll@2x.png": png_bytes(16, 99)}),
             "scroll@2x.png: 16x99, must be 16x100 (twice scroll.png)"),
            ("the 1x art under the 2x name", lambda: self.entries.update({"bg1@2x.jpg": self.entries["bg1.jpg"]}),
             "bg1@2x.jpg: 656x325, must be 1312x650 (twice bg1.jpg)"),
            ("twice the packed 1x, not the table",
             lambda: self.entries.update({"min2.png": png_bytes(15, 14)}),
             "min2@2x.png: 28x28, must be 30x28 (twice min2.png)"),
            ("other format than the 1x", lambda: self.entries.update({"bg0@2x.png": self.entries["bg0@2x.jpg"]}),
             "bg0@2x.png: holds jpeg data"),
            ("unknown 2x art alone", lambda: self.entries.update({"spare@2x.png": png_bytes(2, 2)}),
             "spare@2x.png: no 1x image spare.png beside it"),
            ("1x removed", lambda: self.entries.pop("ok.png"),
             "ok@2x.png: no 1x image ok.png beside it"),
            ("pressed differs from hovered",
             lambda: self.entries.update({"btn_installation_pressed@2x.png":
                                          self.entries["btn_installation_normal@2x.png"]}),
             "btn_installation_pressed@2x.png must be identical to btn_installation_hovered@2x.png"),
            ("layout names the 2x art", lambda: self.edit("finishpage.xml", 'bkimage="line.png"',
                                                           'bkimage="line@2x.png"'),
             "names line@2x.png, which is not an image of the skin"),
        ]
        for label, spoil, fragment in cases:
            with self.subTest(label):
                self.entries = dict(good)
                spoil()
                self.assertReported(fragment)

    def test_stored_entry(self):
        self.assertReported("entry ok.png is not deflated", stored=("ok.png",))

    def test_entry_in_a_folder(self):
        self.entries["images/ok.png"] = self.entries.pop("ok.png")
        problems = self.problems()
        self.assertIn("entry images/ok.png is not flat", problems)
        self.assertIn("missing from the package: ok.png", problems)

    def test_renamed_control(self):
        self.edit("finishpage.xml", 'name="btn_exec"', 'name="btn_execute"')
        self.assertReported("finishpage.xml: 0 elements named btn_exec")

    def test_control_in_the_wrong_file(self):
        self.edit("pathmsgbox.xml", 'name="btn_ok"', 'name="btn_cancel"')
        problems = self.problems()
        self.assertIn("pathmsgbox.xml: must have no btn_cancel", problems)
        self.assertIn("pathmsgbox.xml: 0 elements named btn_ok, must be one", problems)

    def test_hidden_control_shown(self):
        self.edit("configpage.xml", ' visible="false" normalimage', " normalimage")
        self.assertReported("configpage.xml: btn_hide_more must be hidden at load")

    def test_wrong_control_class(self):
        self.edit("configpage.xml", '<RichEdit name="edit_dir"', '<Label name="edit_dir"')
        self.assertReported("edit_dir is a Label, must be a RichEdit")

    def test_ascii_colon_instead_of_full_width(self):
        self.edit("configpage.xml", "Installation Path\uff1a", "Installation Path:")
        self.assertReported("label_space text is 'Installation Path:'")

    def test_pages_out_of_order(self):
        self.edit("install.xml", 'source="configpage.xml"', 'source="finishpage.xml"')
        self.assertReported("wizard_setup_tab includes")

    def test_message_box_font_size(self):
        self.edit("msgBox.xml", 'size="13"', 'size="12"')
        self.assertReported("msgBox.xml: font 0 is")

    def test_window_size(self):
        self.edit("privacypolicy.xml", 'size="750,555"', 'size="770,555"')
        self.assertReported("privacypolicy.xml: window size 770,555, must be 750,555")

    def test_line_missing_from_licence(self):
        data = self.entries["eula.xml"]
        start = data.index(b'<Label font="0"')
        self.entries["eula.xml"] = data[:start] + data[data.index(b"\n", start) + 1:]
        self.assertReported("eula.xml: 403 lines, must be 404")

    def test_over_long_line(self):
        self.edit("eula.xml", 'text="Version 2.3, last updated on 1 March 2024"', 'text="%s"' % ("x" * 123))
        self.assertReported("eula.xml: line 3 has 123 characters")

    def test_heading_set_as_body(self):
        self.edit("privacypolicy.xml", '<Label font="5" height="18" textcolor="#FF000000" showhtml="true" text="Summary"',
                  '<Label font="0" height="16" textcolor="#FF000000" showhtml="true" text="Summary"')
        self.assertReported("privacypolicy.xml: 27 heading lines (3 blank), must be 28 (3 blank)")

    def test_title_line_style(self):
        self.edit("privacypolicy.xml", 'font="6" height="30"', 'font="6" height="16"')
        self.assertReported("privacypolicy.xml: the first line is the title")


class HighDpiNameTest(unittest.TestCase):
    def test_names_of_2x_art(self):
        for name, partner in (("bg0.jpg", "bg0@2x.jpg"), ("ok_ho.png", "ok_ho@2x.png"),
                              ("btn_installation_normal.png", "btn_installation_normal@2x.png")):
            with self.subTest(name):
                self.assertEqual(high_dpi_name(name), partner)
                self.assertEqual(low_dpi_name(partner), name)

    def test_names_without_the_mark(self):
        for name in ("ok.png", "x2.png", "a@2x.png.bak", "install.xml"):
            with self.subTest(name):
                self.assertIsNone(low_dpi_name(name))


class ReaderTest(unittest.TestCase):
    def test_png_size(self):
        self.assertEqual(image_size(png_bytes(7, 3)), (7, 3, "png"))

    def test_jpeg_size_after_other_segments(self):
        app0 = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00" + b"\x00" * 9
        sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 325, 656, 1) + b"\x01\x11\x00"
        self.assertEqual(image_size(b"\xff\xd8" + app0 + sof), (656, 325, "jpeg"))

    def test_unknown_data(self):
        with self.assertRaises(ValueError):
            image_size(b"GIF89a....")

    def test_plain_file_name(self):
        self.assertEqual(parse_image_description("ok.png"), {"file": "ok.png"})

    def test_description_with_rectangles(self):
        self.assertEqual(parse_image_description("file='scroll.png' source='0,8,8,25' corner='5,5,5,5'"),
                         {"file": "scroll.png", "source": (0, 8, 8, 25), "corner": (5, 5, 5, 5)})

    def test_bad_descriptions(self):
        for text in ("file='a.png' source='0,0,8'", "source='0,0,8,8'", "file='a.png' fade='1'",
                     "file='a.png' junk", ""):
            with self.subTest(text=text), self.assertRaises(ValueError):
                parse_image_description(text)


if __name__ == "__main__":
    unittest.main()
