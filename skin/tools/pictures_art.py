"""The marketing pictures of the progress page (656 x 325 each).

Each picture has a heading and three short claims on the left and an
illustration on the right. bg0 exists as PNG (the page's first picture) and,
like the others, as JPEG for the rotation.
"""
import palette as p
from magick import (canvas, corner_gradient, draw, layer, masked, place, place_with_shadow,
                    rounded_gradient, text, text_width, vertical_gradient,
                    write_jpeg, write_png)

WIDTH, HEIGHT = 656, 325
TEXT_LEFT = 48
TEXT_RIGHT = 340


def _background(tint):
    return [*corner_gradient(WIDTH, HEIGHT, "#F4F8FF", "#E1EEFF", "#FFFFFF", tint),
            "-stroke", "none",
            "-fill", "rgba(44,143,255,0.07)", *draw("circle 500,170 500,30"),
            "-fill", "rgba(34,196,122,0.08)", *draw("circle 630,300 630,215"),
            "-fill", "rgba(44,143,255,0.10)", *draw("circle 330,48 330,42", "circle 300,290 300,286",
                                                    "circle 640,70 640,64")]


def _heading_and_claims(heading_lines, claims):
    args = []
    block = len(heading_lines) * 34 + 30 + len(claims) * 30
    y = 162 - block // 2
    for line in heading_lines:
        if TEXT_LEFT + text_width(p.SANS_BOLD, 25, line) > TEXT_RIGHT:
            raise SystemExit("pictures: heading line too wide: %s" % line)
        args += text(p.SANS_BOLD, 25, p.INK, TEXT_LEFT, y, line)
        y += 34
    args += ["-fill", p.GREEN, "-stroke", "none", *draw("roundrectangle %d,%d %d,%d 2,2"
                                                         % (TEXT_LEFT, y + 10, TEXT_LEFT + 36, y + 13))]
    y += 30
    for claim in claims:
        if TEXT_LEFT + 26 + text_width(p.SANS, 13.5, claim) > TEXT_RIGHT + 10:
            raise SystemExit("pictures: claim too wide: %s" % claim)
        cx, cy = TEXT_LEFT + 8, y + 9
        args += ["-fill", p.GREEN, "-stroke", "none", *draw("circle %d,%d %d,%d" % (cx, cy, cx + 8, cy)),
                 "-fill", "none", "-stroke", "white", "-strokewidth", "1.8",
                 *draw("stroke-linecap round", "stroke-linejoin round",
                       "polyline %g,%g %g,%g %g,%g" % (cx - 3.5, cy + 0.2, cx - 1, cy + 2.8, cx + 3.8, cy - 2.6)),
                 "-stroke", "none"]
        args += text(p.SANS, 13.5, p.INK_SOFT, TEXT_LEFT + 26, y, claim)
        y += 30
    return args


def _phone(width, height, screen):
    """A phone seen from the front; screen() draws into a screen-sized layer."""
    sw, sh = width - 10, height - 34
    return layer(*canvas(width, height), "-stroke", "none",
                 "-fill", p.INK, *draw("roundrectangle 0,0 %d,%d 14,14" % (width - 1, height - 1)),
                 "-fill", "#3B4B5E", *draw("roundrectangle %d,7 %d,10 1.5,1.5" % (width / 2 - 10, width / 2 + 10),
                                           "circle %d,%d %d,%d" % (width / 2, height - 9, width / 2 + 4, height - 9)),
                 *place(screen(sw, sh), 5, 17))


def _chat_screen(width, height):
    bubbles = []
    y = 10
    for side, w, colour in (("l", 52, "#E7ECF3"), ("r", 46, p.BLUE), ("l", 36, "#E7ECF3"),
                            ("r", 58, p.BLUE), ("l", 48, "#E7ECF3"), ("r", 30, p.BLUE)):
        x0 = 7 if side == "l" else width - 7 - w
        bubbles += ["-fill", colour, *draw("roundrectangle %d,%d %d,%d 6,6" % (x0, y, x0 + w, y + 14))]
        y += 20
    return layer(*canvas(width, height, "white"), "-stroke", "none",
                 "-fill", "#F3F6FA", *draw("rectangle 0,0 %d,6" % width), *bubbles)


def _photo(width, height, sky_top, sky_bottom, hill):
    return layer(*vertical_gradient(width, height, sky_top, sky_bottom), "-stroke", "none",
                 "-fill", "#FFE08A", *draw("circle %g,%g %g,%g" % (width * 0.72, height * 0.3,
                                                                     width * 0.72 + height * 0.12, height * 0.3)),
                 "-fill", hill, *draw("polygon 0,%d %g,%g %g,%g %d,%d"
                                      % (height, width * 0.35, height * 0.45, width * 0.6, height * 0.75,
                                         width, height)),
                 "-fill", "rgba(255,255,255,0.35)",
                 *draw("polygon %g,%d %g,%g %d,%d" % (width * 0.45, height, width * 0.78, height * 0.55,
                                                     width, height)))


_PHOTO_TONES = [("#7CC4FF", "#D5EDFF", "#41B883"), ("#FFB38A", "#FFE3C4", "#E0795A"),
                ("#9C8CFF", "#E1DCFF", "#5E57C9"), ("#6FD3C6", "#D6F6F0", "#2E9C8A")]


def _gallery_screen(width, height):
    args = [*canvas(width, height, "white"), "-stroke", "none", "-fill", "#F3F6FA",
            *draw("rectangle 0,0 %d,6" % width)]
    cell = (width - 18) // 2
    for i in range(6):
        tone = _PHOTO_TONES[i % len(_PHOTO_TONES)]
        args += place(_photo(cell, cell - 6, *tone), 6 + (i % 2) * (cell + 6), 12 + (i // 2) * (cell + 2))
    return layer(*args)


def _photo_card(width, height, tone, angle):
    card = layer(*canvas(width, height), "-fill", "white", "-stroke", "#E2E8F0",
                 *draw("roundrectangle 0.5,0.5 %g,%g 4,4" % (width - 0.5, height - 0.5)),
                 *place(_photo(width - 10, height - 20, *tone), 5, 5))
    return layer(*card, "-background", "none", "-rotate", "%g" % angle, "+repage")


def _transfer_arc(x0, y0, x1, y1, lift):
    cx, cy = (x0 + x1) / 2, min(y0, y1) - lift
    return ["-fill", "none", "-stroke", p.BLUE, "-strokewidth", "3",
            *draw("stroke-dasharray 7 6", "stroke-linecap round",
                  "path 'M %g,%g Q %g,%g %g,%g'" % (x0, y0, cx, cy, x1, y1)),
            "-stroke", "none", "-fill", p.BLUE,
            *draw("polygon %g,%g %g,%g %g,%g" % (x1 + 2, y1 + 4, x1 - 11, y1 - 2, x1 - 2, y1 - 12))]


def _bubble_icon(size, colour, glyph):
    return layer(*canvas(size, size), "-stroke", "none", "-fill", colour,
                 *draw("circle %g,%g %g,1" % (size / 2, size / 2, size / 2)), *glyph(size))


def _picture_glyph(size):
    s = size / 32.0
    return ["-fill", "white", *draw("roundrectangle %g,%g %g,%g 2,2" % (9 * s, 10 * s, 23 * s, 22 * s)),
            "-fill", p.GREEN, *draw("polygon %g,%g %g,%g %g,%g" % (10 * s, 21 * s, 15 * s, 15 * s, 20 * s, 21 * s))]


def _chat_glyph(size):
    s = size / 32.0
    return ["-fill", "white", *draw("roundrectangle %g,%g %g,%g 4,4" % (8 * s, 9 * s, 24 * s, 20 * s),
                                    "polygon %g,%g %g,%g %g,%g" % (11 * s, 19 * s, 11 * s, 25 * s, 16 * s, 19 * s))]


def _contact_glyph(size):
    s = size / 32.0
    return ["-fill", "white", *draw("circle %g,%g %g,%g" % (16 * s, 12.5 * s, 16 * s, 8 * s),
                                    "ellipse %g,%g %g,%g 180,360" % (16 * s, 24 * s, 8 * s, 6 * s))]


def picture_phones():
    left = _phone(92, 176, _chat_screen)
    right = _phone(92, 176, _gallery_screen)
    return [*_background("#E9F8F0"),
            *place_with_shadow(left, 382, 92, "#29466B", 30, 6, 8),
            *place_with_shadow(right, 528, 74, "#29466B", 30, 6, 8),
            *_transfer_arc(452, 96, 540, 66, 38),
            *place_with_shadow(_bubble_icon(32, p.BLUE, _chat_glyph), 470, 140, "#29466B", 25, 3, 3),
            *place_with_shadow(_bubble_icon(32, p.GREEN, _picture_glyph), 482, 188, "#29466B", 25, 3, 3),
            *place_with_shadow(_bubble_icon(28, "#FF9F43", _contact_glyph), 460, 236, "#29466B", 25, 3, 3),
            *_heading_and_claims(["All your memories,", "one click away"],
                                 ["Chats, photos, videos and contacts", "Straight from phone to phone",
                                  "No cloud account needed"])]


def _shield(width, height):
    outline = ("path 'M %g,0 L %d,%g L %d,%g Q %d,%g %g,%d Q 0,%g 0,%g L 0,%g Z'"
               % (width / 2, width - 1, height * 0.14, width - 1, height * 0.48, width - 1, height * 0.82,
                  width / 2, height - 1, height * 0.82, height * 0.48, height * 0.14))
    mask = layer(*canvas(width, height, "black"), "-fill", "white", "-stroke", "none", *draw(outline))
    body = masked(corner_gradient(width, height, "#4AA3FF", p.BLUE, "#1D7EEA", "#1F9FA0"), mask)
    cx = width / 2
    # The shackle is a rounded loop whose lower half the lock body covers.
    lock = ["-fill", "none", "-stroke", "white", "-strokewidth", "7",
            *draw("roundrectangle %g,%g %g,%g 18,18" % (cx - 18, height * 0.28, cx + 18, height * 0.62)),
            "-stroke", "none", "-fill", "white",
            *draw("roundrectangle %g,%g %g,%g 6,6" % (cx - 30, height * 0.48, cx + 30, height * 0.78)),
            "-fill", p.BLUE, *draw("circle %g,%g %g,%g" % (cx, height * 0.60, cx + 6, height * 0.60),
                                   "rectangle %g,%g %g,%g" % (cx - 2.5, height * 0.60, cx + 2.5, height * 0.70))]
    return layer(*body, *lock)


def picture_privacy():
    return [*_background("#EAF4FF"),
            *place_with_shadow(_photo_card(96, 84, _PHOTO_TONES[1], -10), 372, 70, "#29466B", 28, 5, 6),
            *place_with_shadow(_photo_card(96, 84, _PHOTO_TONES[3], 9), 524, 168, "#29466B", 28, 5, 6),
            *place_with_shadow(_photo_card(84, 74, _PHOTO_TONES[2], 6), 540, 52, "#29466B", 28, 5, 6),
            *place_with_shadow(_shield(128, 156), 430, 92, "#1A4F8F", 40, 8, 10),
            *place_with_shadow(_bubble_icon(30, p.GREEN, _contact_glyph), 392, 214, "#29466B", 25, 3, 3),
            *_heading_and_claims(["Private by design"],
                                 ["Your data never leaves your devices", "Password-protected backups",
                                  "Nothing is uploaded to any cloud"])]


def _laptop(width, height):
    lid = height - 14
    screen_w, screen_h = width - 28, lid - 22
    thumbs = []
    for i in range(4):
        thumbs += place(_photo(38, 30, *_PHOTO_TONES[i]), 14 + i * 46, 34)
    screen = layer(*canvas(screen_w, screen_h, "white"), "-stroke", "none",
                   "-fill", "#F1F5FA", *draw("rectangle 0,0 %d,18" % screen_w),
                   "-fill", "#FF6B6B", *draw("circle 9,9 12,9"), "-fill", "#FFC24B", *draw("circle 19,9 22,9"),
                   "-fill", p.GREEN, *draw("circle 29,9 32,9"),
                   *thumbs,
                   "-fill", "#E3EAF3", *draw("roundrectangle 14,%d %d,%d 3,3" % (screen_h - 30, screen_w - 14, screen_h - 24)),
                   "-fill", p.GREEN, *draw("roundrectangle 14,%d %d,%d 3,3" % (screen_h - 30, 14 + (screen_w - 28) * 0.68,
                                                                                screen_h - 24)),
                   "-fill", "#C7D1DE", *draw("roundrectangle 14,%d 90,%d 2,2" % (screen_h - 16, screen_h - 12)))
    return layer(*canvas(width, height), "-stroke", "none",
                 "-fill", p.INK, *draw("roundrectangle 12,0 %d,%d 10,10" % (width - 13, lid)),
                 *place(screen, 14, 11),
                 *place(rounded_gradient(width, 14, 5, "#E4E9F0", "#B7C0CC"), 0, lid - 1),
                 "-fill", "#9AA5B4", *draw("roundrectangle %g,%d %g,%d 2,2" % (width / 2 - 22, lid - 1,
                                                                               width / 2 + 22, lid + 2)))


def picture_speed():
    phone = _phone(62, 118, _gallery_screen)
    cable = ["-fill", "none", "-stroke", "#8FA3BA", "-strokewidth", "3",
             *draw("stroke-linecap round", "path 'M 573,275 C 573,300 520,300 505,262'")]
    return [*_background("#E8F8EF"),
            *place_with_shadow(_laptop(236, 170), 366, 96, "#29466B", 30, 7, 9),
            *cable,
            *place_with_shadow(phone, 542, 158, "#29466B", 30, 5, 6),
            "-fill", "rgba(255,193,7,0.95)", "-stroke", "none",
            *draw("polygon 600,62 586,88 597,88 590,110 612,80 600,80 608,62"),
            *_heading_and_claims(["Fast and", "effortless"],
                                 ["Connect, choose, transfer", "Resumes safely after a break",
                                  "Works with thousands of phones"])]


def pictures(out):
    first = picture_phones()
    write_png(first, out / "bg0.png")
    write_jpeg(first, out / "bg0.jpg")
    write_jpeg(picture_privacy(), out / "bg1.jpg")
    write_jpeg(picture_speed(), out / "bg2.jpg")
