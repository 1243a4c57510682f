"""The marketing pictures of the progress page (656 x 325 each).

Each picture has a heading and three short claims on the left and an
illustration on the right. bg0 exists as PNG (the page's first picture) and,
like the others, as JPEG for the rotation.
"""
import palette as p
from magick import draw, layer, masked, text_width, write_jpeg, write_png

WIDTH, HEIGHT = 656, 325
TEXT_LEFT = 48
TEXT_RIGHT = 340
# Finer pixels hide compression artefacts, so larger art can be squeezed harder.
JPEG_QUALITY = {1: 85, 2: 75}


def _background(s, tint):
    return [*s.corner_gradient(WIDTH, HEIGHT, "#F4F8FF", "#E1EEFF", "#FFFFFF", tint),
            "-stroke", "none",
            "-fill", "rgba(44,143,255,0.07)", *draw(s.circle(500, 170, 500, 30)),
            "-fill", "rgba(34,196,122,0.08)", *draw(s.circle(630, 300, 630, 215)),
            "-fill", "rgba(44,143,255,0.10)", *draw(s.circle(330, 48, 330, 42),
                                                    s.circle(300, 290, 300, 286),
                                                    s.circle(640, 70, 640, 64))]


def _heading_and_claims(s, heading_lines, claims):
    args = []
    block = len(heading_lines) * 34 + 30 + len(claims) * 30
    y = 162 - block // 2
    for line in heading_lines:
        if TEXT_LEFT + text_width(p.SANS_BOLD, 25, line) > TEXT_RIGHT:
            raise SystemExit("pictures: heading line too wide: %s" % line)
        args += s.text(p.SANS_BOLD, 25, p.INK, TEXT_LEFT, y, line)
        y += 34
    args += ["-fill", p.GREEN, "-stroke", "none",
             *draw(s.round_rectangle(TEXT_LEFT, y + 10, TEXT_LEFT + 36, y + 13, 2))]
    y += 30
    for claim in claims:
        if TEXT_LEFT + 26 + text_width(p.SANS, 13.5, claim) > TEXT_RIGHT + 10:
            raise SystemExit("pictures: claim too wide: %s" % claim)
        cx, cy = TEXT_LEFT + 8, y + 9
        args += ["-fill", p.GREEN, "-stroke", "none", *draw(s.circle(cx, cy, cx + 8, cy)),
                 "-fill", "none", "-stroke", "white", *s.stroke_width(1.8),
                 *draw("stroke-linecap round", "stroke-linejoin round",
                       s.polyline((cx - 3.5, cy + 0.2), (cx - 1, cy + 2.8), (cx + 3.8, cy - 2.6))),
                 "-stroke", "none"]
        args += s.text(p.SANS, 13.5, p.INK_SOFT, TEXT_LEFT + 26, y, claim)
        y += 30
    return args


def _phone(s, width, height, screen):
    """A phone seen from the front; screen() draws into a screen-sized layer."""
    sw, sh = width - 10, height - 34
    return layer(*s.canvas(width, height), "-stroke", "none",
                 "-fill", p.INK, *draw(s.round_rectangle(0, 0, width - 1, height - 1, 14)),
                 "-fill", "#3B4B5E", *draw(s.round_rectangle(width / 2 - 10, 7, width / 2 + 10, 10, 1.5),
                                           s.circle(width / 2, height - 9, width / 2 + 4, height - 9)),
                 *s.place(screen(s, sw, sh), 5, 17))


def _chat_screen(s, width, height):
    bubbles = []
    y = 10
    for side, w, colour in (("l", 52, "#E7ECF3"), ("r", 46, p.BLUE), ("l", 36, "#E7ECF3"),
                            ("r", 58, p.BLUE), ("l", 48, "#E7ECF3"), ("r", 30, p.BLUE)):
        x0 = 7 if side == "l" else width - 7 - w
        bubbles += ["-fill", colour, *draw(s.round_rectangle(x0, y, x0 + w, y + 14, 6))]
        y += 20
    return layer(*s.canvas(width, height, "white"), "-stroke", "none",
                 "-fill", "#F3F6FA", *draw(s.rectangle(0, 0, width, 6)), *bubbles)


def _photo(s, width, height, sky_top, sky_bottom, hill):
    return layer(*s.vertical_gradient(width, height, sky_top, sky_bottom), "-stroke", "none",
                 "-fill", "#FFE08A", *draw(s.circle(width * 0.72, height * 0.3,
                                                    width * 0.72 + height * 0.12, height * 0.3)),
                 "-fill", hill, *draw(s.polygon((0, height), (width * 0.35, height * 0.45),
                                                (width * 0.6, height * 0.75), (width, height))),
                 "-fill", "rgba(255,255,255,0.35)",
                 *draw(s.polygon((width * 0.45, height), (width * 0.78, height * 0.55),
                                 (width, height))))


_PHOTO_TONES = [("#7CC4FF", "#D5EDFF", "#41B883"), ("#FFB38A", "#FFE3C4", "#E0795A"),
                ("#9C8CFF", "#E1DCFF", "#5E57C9"), ("#6FD3C6", "#D6F6F0", "#2E9C8A")]


def _gallery_screen(s, width, height):
    args = [*s.canvas(width, height, "white"), "-stroke", "none", "-fill", "#F3F6FA",
            *draw(s.rectangle(0, 0, width, 6))]
    cell = (width - 18) // 2
    for i in range(6):
        tone = _PHOTO_TONES[i % len(_PHOTO_TONES)]
        args += s.place(_photo(s, cell, cell - 6, *tone),
                        6 + (i % 2) * (cell + 6), 12 + (i // 2) * (cell + 2))
    return layer(*args)


def _photo_card(s, width, height, tone, angle):
    card = layer(*s.canvas(width, height), "-fill", "white", "-stroke", "#E2E8F0", *s.stroke_width(1),
                 *draw(s.round_rectangle(0.5, 0.5, width - 0.5, height - 0.5, 4, stroked=True)),
                 *s.place(_photo(s, width - 10, height - 20, *tone), 5, 5))
    return layer(*card, "-background", "none", "-rotate", "%g" % angle, "+repage")


def _transfer_arc(s, x0, y0, x1, y1, lift):
    cx, cy = (x0 + x1) / 2, min(y0, y1) - lift
    return ["-fill", "none", "-stroke", p.BLUE, *s.stroke_width(3),
            *draw(s.dashes(7, 6), "stroke-linecap round",
                  s.path("M", (x0, y0), "Q", (cx, cy), (x1, y1), stroked=True)),
            "-stroke", "none", "-fill", p.BLUE,
            *draw(s.polygon((x1 + 2, y1 + 4), (x1 - 11, y1 - 2), (x1 - 2, y1 - 12)))]


def _bubble_icon(s, size, colour, glyph):
    return layer(*s.canvas(size, size), "-stroke", "none", "-fill", colour,
                 *draw(s.circle(size / 2, size / 2, size / 2, 1)), *glyph(s, size))


def _picture_glyph(s, size):
    u = size / 32.0
    return ["-fill", "white", *draw(s.round_rectangle(9 * u, 10 * u, 23 * u, 22 * u, 2)),
            "-fill", p.GREEN, *draw(s.polygon((10 * u, 21 * u), (15 * u, 15 * u), (20 * u, 21 * u)))]


def _chat_glyph(s, size):
    u = size / 32.0
    return ["-fill", "white", *draw(s.round_rectangle(8 * u, 9 * u, 24 * u, 20 * u, 4),
                                    s.polygon((11 * u, 19 * u), (11 * u, 25 * u), (16 * u, 19 * u)))]


def _contact_glyph(s, size):
    u = size / 32.0
    return ["-fill", "white", *draw(s.circle(16 * u, 12.5 * u, 16 * u, 8 * u),
                                    s.ellipse(16 * u, 24 * u, 8 * u, 6 * u, 180, 360))]


def picture_phones(s):
    left = _phone(s, 92, 176, _chat_screen)
    right = _phone(s, 92, 176, _gallery_screen)
    return [*_background(s, "#E9F8F0"),
            *s.place_with_shadow(left, 382, 92, "#29466B", 30, 6, 8),
            *s.place_with_shadow(right, 528, 74, "#29466B", 30, 6, 8),
            *_transfer_arc(s, 452, 96, 540, 66, 38),
            *s.place_with_shadow(_bubble_icon(s, 32, p.BLUE, _chat_glyph), 470, 140, "#29466B", 25, 3, 3),
            *s.place_with_shadow(_bubble_icon(s, 32, p.GREEN, _picture_glyph), 482, 188, "#29466B", 25, 3, 3),
            *s.place_with_shadow(_bubble_icon(s, 28, "#FF9F43", _contact_glyph), 460, 236, "#29466B", 25, 3, 3),
            *_heading_and_claims(s, ["All your memories,", "one click away"],
                                 ["Chats, photos, videos and contacts", "Straight from phone to phone",
                                  "No cloud account needed"])]


def _shield(s, width, height):
    outline = s.path("M", (width / 2, 0), "L", (width - 1, height * 0.14),
                     "L", (width - 1, height * 0.48),
                     "Q", (width - 1, height * 0.82), (width / 2, height - 1),
                     "Q", (0, height * 0.82), (0, height * 0.48), "L", (0, height * 0.14), "Z")
    mask = layer(*s.canvas(width, height, "black"), "-fill", "white", "-stroke", "none", *draw(outline))
    body = masked(s.corner_gradient(width, height, "#4AA3FF", p.BLUE, "#1D7EEA", "#1F9FA0"), mask)
    cx = width / 2
    # The shackle is a rounded loop whose lower half the lock body covers.
    lock = ["-fill", "none", "-stroke", "white", *s.stroke_width(7),
            *draw(s.round_rectangle(cx - 18, height * 0.28, cx + 18, height * 0.62, 18, stroked=True)),
            "-stroke", "none", "-fill", "white",
            *draw(s.round_rectangle(cx - 30, height * 0.48, cx + 30, height * 0.78, 6)),
            "-fill", p.BLUE, *draw(s.circle(cx, height * 0.60, cx + 6, height * 0.60),
                                   s.rectangle(cx - 2.5, height * 0.60, cx + 2.5, height * 0.70))]
    return layer(*body, *lock)


def picture_privacy(s):
    return [*_background(s, "#EAF4FF"),
            *s.place_with_shadow(_photo_card(s, 96, 84, _PHOTO_TONES[1], -10), 372, 70, "#29466B", 28, 5, 6),
            *s.place_with_shadow(_photo_card(s, 96, 84, _PHOTO_TONES[3], 9), 524, 168, "#29466B", 28, 5, 6),
            *s.place_with_shadow(_photo_card(s, 84, 74, _PHOTO_TONES[2], 6), 540, 52, "#29466B", 28, 5, 6),
            *s.place_with_shadow(_shield(s, 128, 156), 430, 92, "#1A4F8F", 40, 8, 10),
            *s.place_with_shadow(_bubble_icon(s, 30, p.GREEN, _contact_glyph), 392, 214, "#29466B", 25, 3, 3),
            *_heading_and_claims(s, ["Private by design"],
                                 ["Your data never leaves your devices", "Password-protected backups",
                                  "Nothing is uploaded to any cloud"])]


def _laptop(s, width, height):
    lid = height - 14
    screen_w, screen_h = width - 28, lid - 22
    progress_end = int(14 + (screen_w - 28) * 0.68)  # on a whole 1x pixel
    thumbs = []
    for i in range(4):
        thumbs += s.place(_photo(s, 38, 30, *_PHOTO_TONES[i]), 14 + i * 46, 34)
    screen = layer(*s.canvas(screen_w, screen_h, "white"), "-stroke", "none",
                   "-fill", "#F1F5FA", *draw(s.rectangle(0, 0, screen_w, 18)),
                   "-fill", "#FF6B6B", *draw(s.circle(9, 9, 12, 9)),
                   "-fill", "#FFC24B", *draw(s.circle(19, 9, 22, 9)),
                   "-fill", p.GREEN, *draw(s.circle(29, 9, 32, 9)),
                   *thumbs,
                   "-fill", "#E3EAF3", *draw(s.round_rectangle(14, screen_h - 30, screen_w - 14, screen_h - 24, 3)),
                   "-fill", p.GREEN, *draw(s.round_rectangle(14, screen_h - 30, progress_end, screen_h - 24, 3)),
                   "-fill", "#C7D1DE", *draw(s.round_rectangle(14, screen_h - 16, 90, screen_h - 12, 2)))
    return layer(*s.canvas(width, height), "-stroke", "none",
                 "-fill", p.INK, *draw(s.round_rectangle(12, 0, width - 13, lid, 10)),
                 *s.place(screen, 14, 11),
                 *s.place(s.rounded_gradient(width, 14, 5, "#E4E9F0", "#B7C0CC"), 0, lid - 1),
                 "-fill", "#9AA5B4", *draw(s.round_rectangle(width / 2 - 22, lid - 1, width / 2 + 22, lid + 2, 2)))


def picture_speed(s):
    phone = _phone(s, 62, 118, _gallery_screen)
    cable = ["-fill", "none", "-stroke", "#8FA3BA", *s.stroke_width(3),
             *draw("stroke-linecap round",
                   s.path("M", (573, 275), "C", (573, 300), (520, 300), (505, 262), stroked=True))]
    return [*_background(s, "#E8F8EF"),
            *s.place_with_shadow(_laptop(s, 236, 170), 366, 96, "#29466B", 30, 7, 9),
            *cable,
            *s.place_with_shadow(phone, 542, 158, "#29466B", 30, 5, 6),
            "-fill", "rgba(255,193,7,0.95)", "-stroke", "none",
            *draw(s.polygon((600, 62), (586, 88), (597, 88), (590, 110), (612, 80), (600, 80), (608, 62))),
            *_heading_and_claims(s, ["Fast and", "effortless"],
                                 ["Connect, choose, transfer", "Resumes safely after a break",
                                  "Works with thousands of phones"])]


def pictures(out, s):
    quality = JPEG_QUALITY[s.factor]
    first = picture_phones(s)
    write_png(first, out / s.name("bg0.png"))
    write_jpeg(first, out / s.name("bg0.jpg"), quality)
    write_jpeg(picture_privacy(s), out / s.name("bg1.jpg"), quality)
    write_jpeg(picture_speed(s), out / s.name("bg2.jpg"), quality)
