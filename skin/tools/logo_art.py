"""The product mark, the logo line of the title bar and the application icon."""
import palette as p
from magick import Scale, draw, layer, masked, run, text_width, write_png

_SUPERSAMPLE = 8
_BIG = Scale(1)  # the mark is drawn in its own enlarged pixels


def mark(size, factor=1):
    """Two opposed arrows on a blue-to-green tile, size x size pixels at 1x.

    It is drawn large and scaled down; small sizes get bolder arrows so that
    they still read at 16 pixels. The weight goes by the 1x size, so that the
    mark at a larger factor is the same mark in finer pixels.
    """
    big = size * factor * _SUPERSAMPLE
    unit = big / 256.0
    weight = 22 if size >= 48 else 30 if size >= 24 else 38
    head = weight * 1.6
    tile = masked(_BIG.corner_gradient(big, big, "#3A9BFF", "#2C8FFF", "#27B6B0", p.GREEN),
                  _BIG.rounded_mask(big, big, 60 * unit))

    def arrow(y, rightwards):
        x0, x1 = 58 * unit, 198 * unit
        tip, tail = (x1, x0) if rightwards else (x0, x1)
        back = tip - head * unit if rightwards else tip + head * unit
        return ["-stroke", "white", "-strokewidth", "%g" % (weight * unit), "-fill", "none",
                *draw("stroke-linecap round", "line %g,%g %g,%g" % (tail, y, back, y)),
                "-stroke", "white", "-strokewidth", "%g" % (weight * unit * 0.35), "-fill", "white",
                *draw("stroke-linejoin round",
                      "polygon %g,%g %g,%g %g,%g" % (tip, y, back, y - head * unit * 0.7,
                                                     back, y + head * unit * 0.7))]

    return layer(*tile, *arrow(92 * unit, True), *arrow(164 * unit, False),
                 "-filter", "Lanczos", "-resize", "%dx%d" % (size * factor, size * factor))


def logo_line(out, s):
    # Two lines: the maker's name small and spaced, the product's name large.
    mark_size = 24
    x = mark_size + 6
    width = x + max(text_width(p.CONDENSED_BOLD, 13, "Chatrion Transfer"),
                    text_width(p.CONDENSED_BOLD, 7.5, "CORVANTA", kerning=1.6))
    if width > 181:
        raise SystemExit("logo_line: the name is %d px wide, 181 fit" % width)
    write_png([*s.canvas(181, 24), *s.place(mark(mark_size, s.factor), 0, 0),
               *s.text(p.CONDENSED_BOLD, 7.5, p.BLUE, x, -1, "CORVANTA", kerning=1.6),
               *s.text(p.CONDENSED_BOLD, 13, p.INK, x - 1, 7, "Chatrion Transfer")],
              out / s.name("logo_line.png"))


def application_icon(path, scratch):
    sizes = (16, 32, 48, 256)
    frames = []
    for size in sizes:
        frame = scratch / ("icon-%d.png" % size)
        write_png(mark(size), frame)
        frames.append(str(frame))
    # ICO keeps the 256-pixel frame PNG-compressed; the others are bitmaps.
    run([*frames, "-strip", "ICO:" + str(path)])
