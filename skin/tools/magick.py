"""Small helpers that build ImageMagick (convert, version 6) command lines.

A "layer" is a parenthesised argument list that leaves one image on the
stack, so layers nest and compose like values.
"""
import math
import os
import shutil
import subprocess
import tempfile

# Without these the PNG files change on every run (time stamps, 16-bit depth).
_PNG_OPTIONS = ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time"]
# ImageMagick's PNG encoder leaves a quarter of the bytes on the table;
# zopflipng (Debian's package zopfli) recompresses without loss, choosing
# filters, colour type and deflate blocks. Pinned: another version may choose
# differently, and the committed files would change.
ZOPFLI_PACKAGE = "zopfli"
ZOPFLI_VERSION = "1.0.3-1"


def run(args):
    subprocess.run(["convert", "-respect-parentheses", *args], check=True)


def installed_zopfli():
    """The installed version of the zopfli package, or None."""
    out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", ZOPFLI_PACKAGE],
                         capture_output=True, text=True)
    return out.stdout.strip() if out.returncode == 0 and shutil.which("zopflipng") else None


def pixels(path):
    """The image's size and its pixels as 8-bit RGBA bytes."""
    size = subprocess.run(["identify", "-format", "%w %h", str(path)], capture_output=True,
                          check=True).stdout
    data = subprocess.run(["convert", str(path), "-depth", "8", "RGBA:-"], capture_output=True,
                          check=True).stdout
    return size, data


def write_png(args, path):
    """Draws with ImageMagick, then recompresses losslessly: refuses a result
    whose pixels differ from the drawing."""
    with tempfile.TemporaryDirectory() as scratch:
        drawn = os.path.join(scratch, "drawn.png")
        packed = os.path.join(scratch, "packed.png")
        run([*args, *_PNG_OPTIONS, "PNG32:" + drawn])
        subprocess.run(["zopflipng", "-y", drawn, packed], check=True,
                       stdout=subprocess.DEVNULL)
        if pixels(packed) != pixels(drawn):
            raise RuntimeError("zopflipng changed the pixels of " + str(path))
        shutil.copyfile(packed, path)


def write_jpeg(args, path, quality):
    run([*args, "-background", "white", "-flatten", "-strip", "-quality", str(quality),
         "-sampling-factor", "2x2", "-interlace", "none", "JPEG:" + str(path)])


def layer(*args):
    return ["(", *args, ")"]


def draw(*primitives):
    return ["-draw", " ".join(primitives)]


def masked(image, mask):
    """The image, seen through the white parts of a mask layer."""
    return layer(*image, *mask, "-alpha", "off", "-compose", "CopyOpacity", "-composite",
                 "-compose", "Over")


def _grown(points, distance):
    """A polygon's corners with every edge moved outwards by distance, mitred."""
    if not distance:
        return points
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    outwards = 1 if area > 0 else -1

    def normal(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        return outwards * dy / length, -outwards * dx / length

    corners = []
    for before, here, after in zip(points[-1:] + points[:-1], points, points[1:] + points[:1]):
        (ax, ay), (bx, by) = normal(before, here), normal(here, after)
        mitre = distance / (1 + ax * bx + ay * by)
        corners.append((here[0] + (ax + bx) * mitre, here[1] + (ay + by) * mitre))
    return corners


class Scale:
    """Draws the art, laid out in 1x pixels, at a whole-number scale factor.

    ImageMagick centres pixel i on coordinate i and grows a filled shape by half
    an output pixel. So a point moves by (factor - 1) / 2 on top of the
    multiplication, and an unstroked outline grows by as much again, which puts
    its edges on the 1x edges times the factor. A stroke covers just its width.
    """

    def __init__(self, factor):
        self.factor = factor
        self.growth = (factor - 1) / 2

    def name(self, file_name):
        """<stem>@<factor>x<ext>, the name the kit looks for; 1x keeps the name."""
        if self.factor == 1:
            return file_name
        stem, ext = os.path.splitext(file_name)
        return "%s@%dx%s" % (stem, self.factor, ext)

    def n(self, length):
        """A length: a size, an offset, a stroke width, a blur, a stroked shape's radius."""
        return self.factor * length

    def x(self, coordinate):
        """A point's coordinate."""
        return self.factor * coordinate + self.growth

    def _mapped(self, points, stroked):
        mapped = [(self.x(x), self.x(y)) for x, y in points]
        return mapped if stroked else _grown(mapped, self.growth)

    def _points(self, points, stroked):
        return " ".join("%g,%g" % p for p in self._mapped(points, stroked))

    def _radius(self, radius, stroked):
        return self.n(radius) + (0 if stroked else self.growth)

    def _box(self, x0, y0, x1, y1, stroked):
        grow = 0 if stroked else self.growth
        return "%g,%g %g,%g" % (self.x(x0) - grow, self.x(y0) - grow,
                                self.x(x1) + grow, self.x(y1) + grow)

    def stroke_width(self, width):
        return ["-strokewidth", "%g" % self.n(width)]

    def rectangle(self, x0, y0, x1, y1):
        """A filled rectangle."""
        return "rectangle " + self._box(x0, y0, x1, y1, False)

    def round_rectangle(self, x0, y0, x1, y1, radius, stroked=False):
        r = self._radius(radius, stroked)
        return "roundrectangle %s %g,%g" % (self._box(x0, y0, x1, y1, stroked), r, r)

    def circle(self, cx, cy, px, py):
        """A filled disc whose edge passes through px, py."""
        radius = math.hypot(px - cx, py - cy)
        reach = self._radius(radius, False) / radius
        x, y = self.x(cx), self.x(cy)
        return "circle %g,%g %g,%g" % (x, y, x + (px - cx) * reach, y + (py - cy) * reach)

    def ellipse(self, cx, cy, rx, ry, start, end):
        """A filled ellipse, or the part of it from angle start to end."""
        return "ellipse %g,%g %g,%g %g,%g" % (self.x(cx), self.x(cy), self._radius(rx, False),
                                              self._radius(ry, False), start, end)

    def polygon(self, *points, stroked=False):
        return "polygon " + self._points(list(points), stroked)

    def line(self, x0, y0, x1, y1):
        return "line " + self._points([(x0, y0), (x1, y1)], True)

    def polyline(self, *points):
        return "polyline " + self._points(list(points), True)

    def path(self, *steps, stroked=False):
        """An SVG-style path of command letters and (x, y) points.

        Unstroked, it grows as the polygon of its points would, which is close
        enough for gentle curves.
        """
        points = iter(self._mapped([s for s in steps if isinstance(s, tuple)], stroked))
        return "path '%s'" % " ".join("%g,%g" % next(points) if isinstance(s, tuple) else s
                                      for s in steps)

    def dashes(self, on, off):
        return "stroke-dasharray %g %g" % (self.n(on), self.n(off))

    def canvas(self, width, height, fill="none"):
        return ["-size", "%dx%d" % (self.n(width), self.n(height)), "xc:" + fill]

    def place(self, image, x, y):
        """Composes a layer onto the image below it with its top-left at x, y."""
        return [*image, "-compose", "Over", "-geometry", "%+d%+d" % (self.n(x), self.n(y)),
                "-composite", "-compose", "Over"]

    def vertical_gradient(self, width, height, top, bottom):
        return layer("-size", "%dx%d" % (self.n(width), self.n(height)),
                     "gradient:%s-%s" % (top, bottom))

    def corner_gradient(self, width, height, top_left, top_right, bottom_left, bottom_right):
        w, h = self.n(width) - 1, self.n(height) - 1
        return layer(*self.canvas(width, height, "white"), "-sparse-color", "bilinear",
                     "0,0 %s %d,0 %s 0,%d %s %d,%d %s" % (top_left, w, top_right, h, bottom_left,
                                                           w, h, bottom_right))

    def rounded_mask(self, width, height, radius):
        return layer(*self.canvas(width, height, "black"), "-fill", "white",
                     *draw(self.round_rectangle(0, 0, width - 1, height - 1, radius)))

    def rounded_gradient(self, width, height, radius, top, bottom):
        return masked(self.vertical_gradient(width, height, top, bottom),
                      self.rounded_mask(width, height, radius))

    def shadow_of(self, image, color, opacity, sigma):
        """A blurred silhouette; it extends 2*sigma beyond the image on every side."""
        return layer(*image, "-background", color,
                     "-shadow", "%dx%g+0+0" % (opacity, self.n(sigma)), "+repage")

    def place_with_shadow(self, image, x, y, color, opacity, sigma, dy):
        margin = int(round(2 * sigma))
        return [*self.place(self.shadow_of(image, color, opacity, sigma),
                            x - margin, y - margin + dy),
                *self.place(image, x, y)]

    def text(self, font, size, color, x, y, words, kerning=0):
        """Writes words with the top-left of their line box at x, y."""
        return ["-gravity", "NorthWest", "-font", str(font), "-pointsize", "%g" % self.n(size),
                "-kerning", "%g" % self.n(kerning), "-fill", color, "-stroke", "none",
                "-annotate", "%+d%+d" % (self.n(x), self.n(y)), words]


def text_width(font, size, words, kerning=0):
    out = subprocess.run(["convert", "-font", str(font), "-pointsize", "%g" % size,
                          "-kerning", "%g" % kerning, "label:" + words, "-format", "%w", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return int(out)
