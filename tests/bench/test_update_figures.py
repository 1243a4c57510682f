"""What the update benchmark computes from two archives: the entries an
installation of the first does not hold, their spans merged, the directory;
and its check of a product folder against an archive."""
import os
import shutil
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "bench", "update"))
import update_figures as f  # noqa: E402

KB = 1024
# Larger than the merge gap: entries on either side of it are not merged.
FAR = 70 * KB


def data(seed, size):
    return bytes((seed * 7 + i * 13) % 251 for i in range(size))


def write(path, entries):
    with zipfile.ZipFile(path, "w") as z:
        for name, content, method in entries:
            z.writestr(name, content, method)


class PlanTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.a = os.path.join(self.dir, "a.zip")
        self.b = os.path.join(self.dir, "b.zip")
        st, df = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
        write(self.a, [("keep1.bin", data(1, 5 * KB), st),
                       ("same-size.bin", data(2, 3 * KB), df),
                       ("resized.bin", data(3, 4 * KB), st),
                       ("far.bin", data(4, FAR), st),
                       ("Case/Name.bin", data(5, 2 * KB), df),
                       ("removed.bin", data(6, 1 * KB), st),
                       ("alone.bin", data(7, 2 * KB), st)])
        write(self.b, [("keep1.bin", data(1, 5 * KB), st),
                       ("same-size.bin", data(20, 3 * KB), df),
                       ("resized.bin", data(3, 6 * KB), st),
                       ("added.bin", data(8, 1 * KB), df),
                       ("far.bin", data(4, FAR), st),
                       ("case/name.BIN", data(5, 2 * KB), df),
                       ("dir/", b"", st),
                       ("alone.bin", data(70, 2 * KB), st)])

    def test_what_an_update_fetches(self):
        p = f.plan(self.a, self.b)
        with zipfile.ZipFile(self.b) as z:
            infos = {i.filename: i for i in z.infolist()}
            start_dir = z.start_dir
        size = os.path.getsize(self.b)

        def span(name, following):
            return infos[following].header_offset - infos[name].header_offset

        expected_bytes = (span("same-size.bin", "resized.bin") + span("resized.bin", "added.bin")
                          + span("added.bin", "far.bin") + start_dir - infos["alone.bin"].header_offset)
        self.assertEqual((p["changed"], p["same_size"], p["resized"], p["added"], p["removed"]),
                         (4, 2, 1, 1, 1))
        self.assertEqual(p["span_bytes"], expected_bytes)
        # The three neighbours are one span; far.bin keeps alone.bin apart.
        self.assertEqual(p["merged"], 2)
        self.assertEqual(p["merged_bytes"], expected_bytes)
        self.assertEqual(p["directory"], size - start_dir)
        self.assertEqual((p["size"], p["entries"]), (size, 8))

    def test_the_same_archive_fetches_nothing(self):
        p = f.plan(self.b, self.b)
        self.assertEqual((p["changed"], p["span_bytes"], p["merged"], p["removed"]), (0, 0, 0, 0))


def change_a_byte(path):
    with open(path, "r+b") as out:
        out.write(b"\xff")


def add_a_file(path):
    with open(os.path.join(os.path.dirname(path), "extra.txt"), "w"):
        pass


class VerifyTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.archive = os.path.join(self.dir, "b.zip")
        write(self.archive, [("top.bin", data(1, 3 * KB), zipfile.ZIP_DEFLATED),
                             ("sub/", b"", zipfile.ZIP_STORED),
                             ("sub/inner.bin", data(2, 2 * KB), zipfile.ZIP_STORED)])

    def installed(self, name):
        """A product folder holding the archive and the installer's marker."""
        folder = os.path.join(self.dir, name)
        with zipfile.ZipFile(self.archive) as z:
            z.extractall(folder)
        with open(os.path.join(folder, ".lifile"), "w") as marker:
            marker.write("09")
        return folder

    def test_the_folder_against_the_archive(self):
        self.assertEqual(f.verify(self.archive, self.installed("intact")), 0)
        cases = [("a byte changed, the same size", change_a_byte),
                 ("a file missing", os.remove),
                 ("a file the archive lacks", add_a_file)]
        for n, (what, damage) in enumerate(cases):
            with self.subTest(what):
                folder = self.installed("case%d" % n)
                damage(os.path.join(folder, "sub", "inner.bin"))
                self.assertEqual(f.verify(self.archive, folder), 1)


if __name__ == "__main__":
    unittest.main()
