"""pack_skin.py: flat, deflated, ordered and repeatable archives."""
import pathlib
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import pack_skin  # noqa: E402


class PackSkinTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.scratch.name)
        files = (("layouts", "b.xml", b"<Window />"), ("images", "a@2x.png", b"\x89PNG" * 90),
                 ("images", "a.png", b"\x89PNG" * 50))
        for sub, name, data in files:
            (self.dir / sub).mkdir(exist_ok=True)
            (self.dir / sub / name).write_bytes(data)
        self.inputs = [self.dir / sub / name for sub, name, _ in files]

    def tearDown(self):
        self.scratch.cleanup()

    def test_entries_are_flat_deflated_and_sorted(self):
        out = self.dir / "skin.zip"
        pack_skin.pack(out, self.inputs)
        with zipfile.ZipFile(out) as archive:
            infos = archive.infolist()
            self.assertEqual([i.filename for i in infos], ["a.png", "a@2x.png", "b.xml"])
            self.assertEqual({i.compress_type for i in infos}, {zipfile.ZIP_DEFLATED})
            self.assertEqual(archive.read("b.xml"), b"<Window />")

    def test_same_inputs_give_the_same_bytes(self):
        first, second = self.dir / "1.zip", self.dir / "2.zip"
        pack_skin.pack(first, self.inputs)
        (self.dir / "images" / "a.png").touch()
        pack_skin.pack(second, list(reversed(self.inputs)))
        self.assertEqual(first.read_bytes(), second.read_bytes())

    def test_two_files_of_one_name_are_refused(self):
        (self.dir / "images" / "b.xml").write_bytes(b"other")
        with self.assertRaises(SystemExit):
            pack_skin.pack(self.dir / "skin.zip", self.inputs + [self.dir / "images" / "b.xml"])
        self.assertFalse((self.dir / "skin.zip").exists())


if __name__ == "__main__":
    unittest.main()
