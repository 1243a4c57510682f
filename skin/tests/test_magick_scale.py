"""magick.Scale: the art's 1x shapes, drawn unchanged at 1x and in finer pixels at 2x."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from magick import Scale, draw, write_png  # noqa: E402

ONE, TWO = Scale(1), Scale(2)


class PrimitiveTest(unittest.TestCase):
    def test_1x_draws_the_coordinates_as_written(self):
        # The 1x images must stay byte-for-byte what they were.
        for primitive, expected in (
                (ONE.rectangle(2, 6, 11, 7), "rectangle 2,6 11,7"),
                (ONE.round_rectangle(0.5, 0.5, 494.5, 34.5, 4, stroked=True),
                 "roundrectangle 0.5,0.5 494.5,34.5 4,4"),
                (ONE.circle(25, 25, 25, 0.6), "circle 25,25 25,0.6"),
                (ONE.polygon((0.5, 1.5), (7.5, 1.5), (4, 5.8)), "polygon 0.5,1.5 7.5,1.5 4,5.8"),
                (ONE.ellipse(16, 24, 8, 6, 180, 360), "ellipse 16,24 8,6 180,360")):
            with self.subTest(expected):
                self.assertEqual(primitive, expected)

    def test_2x_doubles_the_1x_edges(self):
        for primitive, expected in (
                # Filled: pixels 2-11 and rows 6-7 become pixels 4-23 and rows 12-15.
                (TWO.rectangle(2, 6, 11, 7), "rectangle 4,12 23,15"),
                (TWO.polygon((0, 0), (3, 0), (3, 3), (0, 3)), "polygon 0,0 7,0 7,7 0,7"),
                (TWO.polygon((0, 0), (0, 3), (3, 3), (3, 0)), "polygon 0,0 0,7 7,7 7,0"),
                (TWO.round_rectangle(0, 0, 141, 45, 10), "roundrectangle 0,0 283,91 20.5,20.5"),
                (TWO.circle(25, 25, 25, 0.6), "circle 50.5,50.5 50.5,1.2"),
                (TWO.ellipse(16, 24, 8, 6, 180, 360), "ellipse 32.5,48.5 16.5,12.5 180,360"),
                # Stroked: the path moves, the stroke widens by itself.
                (TWO.round_rectangle(0.5, 0.5, 494.5, 34.5, 4, stroked=True),
                 "roundrectangle 1.5,1.5 989.5,69.5 8,8"),
                (TWO.line(2.5, 2.5, 11.5, 11.5), "line 5.5,5.5 23.5,23.5"),
                (TWO.path("M", (573, 275), "Q", (520, 300), (505, 262), stroked=True),
                 "path 'M 1146.5,550.5 Q 1040.5,600.5 1010.5,524.5'")):
            with self.subTest(expected):
                self.assertEqual(primitive, expected)

    def test_2x_doubles_sizes_offsets_and_type(self):
        self.assertEqual(TWO.canvas(154, 66), ["-size", "308x132", "xc:none"])
        placed = TWO.place(["x"], 6, -4)
        self.assertEqual(placed[placed.index("-geometry") + 1], "+12-8")
        self.assertEqual(TWO.stroke_width(1.6), ["-strokewidth", "3.2"])
        words = TWO.text("Sans.ttf", 7.5, "red", 30, -1, "CORVANTA", kerning=1.6)
        self.assertEqual([words[words.index(o) + 1] for o in ("-pointsize", "-kerning", "-annotate")],
                         ["15", "3.2", "+60-2"])

    def test_file_names(self):
        for name, at_1x, at_2x in (("bg0.jpg", "bg0.jpg", "bg0@2x.jpg"),
                                   ("ok_ho.png", "ok_ho.png", "ok_ho@2x.png")):
            with self.subTest(name):
                self.assertEqual((ONE.name(name), TWO.name(name)), (at_1x, at_2x))


@unittest.skipUnless(shutil.which("convert"), "needs ImageMagick's convert")
class DrawnTest(unittest.TestCase):
    """Shapes on whole pixels come out at 2x as the 1x pixels, each doubled."""

    def pixels(self, path, *operations):
        return subprocess.run(["convert", str(path), *operations, "-depth", "8", "RGBA:-"],
                              check=True, capture_output=True).stdout

    def test_filled_shapes_keep_crisp_edges(self):
        with tempfile.TemporaryDirectory() as scratch:
            for label, shape in (("rectangle", lambda s: s.rectangle(2, 1, 5, 3)),
                                 ("polygon", lambda s: s.polygon((1, 1), (6, 1), (6, 4), (1, 4)))):
                with self.subTest(label):
                    paths = {}
                    for s in (ONE, TWO):
                        paths[s] = pathlib.Path(scratch) / s.name("%s.png" % label)
                        write_png([*s.canvas(8, 6), "-fill", "black", "-stroke", "none",
                                   *draw(shape(s))], paths[s])
                    self.assertEqual(self.pixels(paths[TWO]), self.pixels(paths[ONE], "-scale", "200%"))


if __name__ == "__main__":
    unittest.main()
