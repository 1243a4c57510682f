"""Small helpers that build ImageMagick (convert, version 6) command lines.

A "layer" is a parenthesised argument list that leaves one image on the
stack, so layers nest and compose like values.
"""
import subprocess

# Without these the PNG files change on every run (time stamps, 16-bit depth).
_PNG_OPTIONS = ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time"]


def run(args):
    subprocess.run(["convert", "-respect-parentheses", *args], check=True)


def write_png(args, path):
    run([*args, *_PNG_OPTIONS, "PNG32:" + str(path)])


def write_jpeg(args, path, quality=90):
    run([*args, "-background", "white", "-flatten", "-strip", "-quality", str(quality),
         "-sampling-factor", "2x2", "-interlace", "none", "JPEG:" + str(path)])


def layer(*args):
    return ["(", *args, ")"]


def canvas(width, height, fill="none"):
    return ["-size", "%dx%d" % (width, height), "xc:" + fill]


def draw(*primitives):
    return ["-draw", " ".join(primitives)]


def place(image, x, y, compose="Over"):
    """Composes a layer onto the image below it with its top-left at x, y."""
    return [*image, "-compose", compose, "-geometry", "%+d%+d" % (x, y), "-composite",
            "-compose", "Over"]


def vertical_gradient(width, height, top, bottom):
    return layer("-size", "%dx%d" % (width, height), "gradient:%s-%s" % (top, bottom))


def corner_gradient(width, height, top_left, top_right, bottom_left, bottom_right):
    w, h = width - 1, height - 1
    return layer(*canvas(width, height, "white"), "-sparse-color", "bilinear",
                 "0,0 %s %d,0 %s 0,%d %s %d,%d %s" % (top_left, w, top_right, h, bottom_left,
                                                       w, h, bottom_right))


def masked(image, mask):
    """The image, seen through the white parts of a mask layer."""
    return layer(*image, *mask, "-alpha", "off", "-compose", "CopyOpacity", "-composite",
                 "-compose", "Over")


def rounded_mask(width, height, radius):
    return layer(*canvas(width, height, "black"), "-fill", "white",
                 *draw("roundrectangle 0,0 %g,%g %g,%g" % (width - 1, height - 1, radius, radius)))


def rounded_gradient(width, height, radius, top, bottom):
    return masked(vertical_gradient(width, height, top, bottom),
                  rounded_mask(width, height, radius))


def shadow_of(image, color, opacity, sigma):
    """A blurred silhouette; it extends 2*sigma beyond the image on every side."""
    return layer(*image, "-background", color, "-shadow", "%dx%g+0+0" % (opacity, sigma),
                 "+repage")


def place_with_shadow(image, x, y, color, opacity, sigma, dy):
    margin = int(round(2 * sigma))
    return [*place(shadow_of(image, color, opacity, sigma), x - margin, y - margin + dy),
            *place(image, x, y)]


def text(font, size, color, x, y, words, kerning=0):
    """Writes words with the top-left of their line box at x, y."""
    return ["-gravity", "NorthWest", "-font", str(font), "-pointsize", "%g" % size,
            "-kerning", "%g" % kerning, "-fill", color, "-stroke", "none",
            "-annotate", "%+d%+d" % (x, y), words]


def text_width(font, size, words, kerning=0):
    out = subprocess.run(["convert", "-font", str(font), "-pointsize", "%g" % size,
                          "-kerning", "%g" % kerning, "label:" + words, "-format", "%w", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return int(out)
