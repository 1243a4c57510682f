"""The control images: buttons, arrows, fields, bars, badges, scroll parts."""
import shutil

import palette as p
from magick import draw, layer, masked, write_png


def title_bar_glyphs(out, s):
    write_png([*s.canvas(14, 14), "-fill", p.GLYPH, *draw(s.rectangle(2, 6, 11, 7))],
              out / s.name("min2.png"))
    write_png([*s.canvas(14, 14), "-stroke", p.GLYPH, *s.stroke_width(1.6), "-fill", "none",
               *draw(s.line(2.5, 2.5, 11.5, 11.5), s.line(11.5, 2.5, 2.5, 11.5))],
              out / s.name("close2.png"))
    write_png([*s.canvas(9, 7), "-stroke", "white", *s.stroke_width(1.4), "-fill", "none",
               *draw(s.line(1.5, 0.5, 7.5, 6.5), s.line(7.5, 0.5, 1.5, 6.5))],
              out / s.name("close_l.png"))


def rule(out, s):
    write_png(s.vertical_gradient(656, 2, "#E3E7ED", "#F3F5F8"), out / s.name("line.png"))


def _big_button(s, top, bottom, shadow, opacity):
    # The body sits high in the image: the layout lifts the caption by 12 px
    # so that it centres on the body and not on body plus shadow.
    body = s.rounded_gradient(142, 46, 10, top, bottom)
    gloss = layer(*s.canvas(142, 46), "-fill", "rgba(255,255,255,0.28)",
                  *draw(s.round_rectangle(10, 1, 131, 2, 1)))
    return [*s.canvas(154, 66), *s.place_with_shadow(body, 6, 4, shadow, opacity, 4, 7),
            *s.place(gloss, 6, 4)]


def install_buttons(out, s):
    write_png(_big_button(s, p.GREEN_TOP, p.GREEN_BOTTOM, p.GREEN_SHADOW, 45),
              out / s.name("btn_installation_normal.png"))
    write_png(_big_button(s, p.GREEN_HOT_TOP, p.GREEN_HOT_BOTTOM, p.GREEN_SHADOW, 55),
              out / s.name("btn_installation_hovered.png"))
    shutil.copyfile(out / s.name("btn_installation_hovered.png"),
                    out / s.name("btn_installation_pressed.png"))
    write_png(_big_button(s, p.GREY_TOP, p.GREY_BOTTOM, p.GREY_SHADOW, 30),
              out / s.name("btn_installation_disable.png"))


def arrows(out, s):
    down = s.polygon((0.5, 1.5), (7.5, 1.5), (4, 5.8))
    up = s.polygon((0.5, 5.5), (7.5, 5.5), (4, 1.2))
    for shape, name in ((down, "arrow_down"), (up, "arrow_up")):
        for suffix, colour in (("", p.BLUE), ("_hover", p.BLUE_LIGHT), ("_pressed", p.BLUE_DARK)):
            write_png([*s.canvas(8, 7), "-fill", colour, "-stroke", "none", *draw(shape)],
                      out / s.name("%s%s.png" % (name, suffix)))


def path_field(out, s):
    write_png([*s.canvas(495, 35), "-fill", "white", "-stroke", "#CBD4E1", *s.stroke_width(1),
               *draw(s.round_rectangle(0.5, 0.5, 494.5, 34.5, 4, stroked=True))],
              out / s.name("pathline.png"))
    write_png([*s.canvas(108, 35), "-fill", "rgba(44,143,255,0.13)",
               "-stroke", "rgba(44,143,255,0.65)", *s.stroke_width(1),
               *draw(s.round_rectangle(0.5, 0.5, 107.5, 34.5, 4, stroked=True))],
              out / s.name("modify.png"))


def progress_fill(out, s):
    write_png(s.vertical_gradient(490, 4, "#6BEBA2", "#1FB463"), out / s.name("process_top.png"))


def hide_buttons(out, s):
    pill = lambda top, bottom: s.rounded_gradient(104, 36, 18, top, bottom)
    write_png(pill("#FFFFFF", "#F1F6FD"), out / s.name("hide.png"))
    write_png(pill(p.GREEN_HOT_TOP, p.GREEN_BOTTOM), out / s.name("hide_pressed.png"))
    write_png(pill("#C3CBD6", "#AEB8C5"), out / s.name("hide_disable.png"))


def _exclamation(s, cx, top, bottom, dot_y, half_width, dot_radius):
    return ["-fill", "white", "-stroke", "none",
            *draw(s.round_rectangle(cx - half_width, top, cx + half_width, bottom, half_width),
                  s.circle(cx, dot_y, cx + dot_radius, dot_y))]


def message_badges(out, s):
    disc = layer(*s.canvas(51, 51, "black"), "-fill", "white", *draw(s.circle(25, 25, 25, 0.6)))
    badge = masked(s.vertical_gradient(51, 51, "#4FDE8E", "#14A552"), disc)
    write_png([*badge, *_exclamation(s, 25, 11, 31, 38, 2.4, 2.9)], out / s.name("msgWarning.png"))

    triangle = layer(*s.canvas(49, 48, "black"), "-fill", "white", "-stroke", "white",
                     *s.stroke_width(5),
                     *draw("stroke-linejoin round",
                           s.polygon((24.5, 4), (45.5, 43), (3.5, 43), stroked=True)))
    sign = masked(s.vertical_gradient(49, 48, "#FFBE55", "#F0820F"), triangle)
    write_png([*sign, *_exclamation(s, 24.5, 16, 32, 38, 2.2, 2.6)], out / s.name("warning.png"))


def dialog_buttons(out, s):
    write_png([*s.canvas(67, 27), "-fill", "#F7F9FC", "-stroke", "#D2D8E0", *s.stroke_width(1),
               *draw(s.round_rectangle(0.5, 0.5, 66.5, 26.5, 3, stroked=True))],
              out / s.name("sho.png"))
    write_png(s.rounded_gradient(67, 27, 3, "#45A0FF", "#2584F2"), out / s.name("ok.png"))
    write_png(s.rounded_gradient(67, 27, 3, "#2A86F0", "#1467CC"), out / s.name("ok_ho.png"))


def legal_window_parts(out, s):
    write_png([*s.vertical_gradient(600, 32, "#FBFCFD", "#EAEEF2"), "-fill", "#D9DEE5",
               *draw(s.rectangle(0, 31, 599, 31))], out / s.name("head.png"))
    # One strip: up button (rows 0-7), thumb (rows 8-24), down button (rows 42-49).
    write_png([*s.canvas(8, 50),
               "-fill", "#E4E8EE", *draw(s.round_rectangle(0, 0, 7, 7, 2),
                                         s.round_rectangle(0, 42, 7, 49, 2)),
               "-fill", "#8A94A2", *draw(s.polygon((1.5, 5.5), (6.5, 5.5), (4, 2.2)),
                                         s.polygon((1.5, 44.5), (6.5, 44.5), (4, 47.8))),
               "-fill", "#C2C9D3", *draw(s.round_rectangle(0.5, 8.5, 7.5, 24.5, 3.5))],
              out / s.name("scroll.png"))


ALL = [title_bar_glyphs, rule, install_buttons, arrows, path_field, progress_fill, hide_buttons,
       message_badges, dialog_buttons, legal_window_parts]
