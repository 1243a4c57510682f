"""The control images: buttons, arrows, fields, bars, badges, scroll parts."""
import shutil

import palette as p
from magick import (canvas, draw, layer, masked, place, place_with_shadow, rounded_gradient,
                    vertical_gradient, write_png)


def title_bar_glyphs(out):
    write_png([*canvas(14, 14), "-fill", p.GLYPH, *draw("rectangle 2,6 11,7")], out / "min2.png")
    write_png([*canvas(14, 14), "-stroke", p.GLYPH, "-strokewidth", "1.6", "-fill", "none",
               *draw("line 2.5,2.5 11.5,11.5", "line 11.5,2.5 2.5,11.5")], out / "close2.png")
    write_png([*canvas(9, 7), "-stroke", "white", "-strokewidth", "1.4", "-fill", "none",
               *draw("line 1.5,0.5 7.5,6.5", "line 7.5,0.5 1.5,6.5")], out / "close_l.png")


def rule(out):
    write_png(vertical_gradient(656, 2, "#E3E7ED", "#F3F5F8"), out / "line.png")


def _big_button(top, bottom, shadow, opacity):
    # The body sits high in the image: the layout lifts the caption by 12 px
    # so that it centres on the body and not on body plus shadow.
    body = rounded_gradient(142, 46, 10, top, bottom)
    gloss = layer(*canvas(142, 46), "-fill", "rgba(255,255,255,0.28)",
                  *draw("roundrectangle 10,1 131,2 1,1"))
    return [*canvas(154, 66), *place_with_shadow(body, 6, 4, shadow, opacity, 4, 7),
            *place(gloss, 6, 4)]


def install_buttons(out):
    write_png(_big_button(p.GREEN_TOP, p.GREEN_BOTTOM, p.GREEN_SHADOW, 45),
              out / "btn_installation_normal.png")
    write_png(_big_button(p.GREEN_HOT_TOP, p.GREEN_HOT_BOTTOM, p.GREEN_SHADOW, 55),
              out / "btn_installation_hovered.png")
    shutil.copyfile(out / "btn_installation_hovered.png", out / "btn_installation_pressed.png")
    write_png(_big_button(p.GREY_TOP, p.GREY_BOTTOM, p.GREY_SHADOW, 30),
              out / "btn_installation_disable.png")


def arrows(out):
    down = "polygon 0.5,1.5 7.5,1.5 4,5.8"
    up = "polygon 0.5,5.5 7.5,5.5 4,1.2"
    for shape, name in ((down, "arrow_down"), (up, "arrow_up")):
        for suffix, colour in (("", p.BLUE), ("_hover", p.BLUE_LIGHT), ("_pressed", p.BLUE_DARK)):
            write_png([*canvas(8, 7), "-fill", colour, "-stroke", "none", *draw(shape)],
                      out / ("%s%s.png" % (name, suffix)))


def path_field(out):
    write_png([*canvas(495, 35), "-fill", "white", "-stroke", "#CBD4E1", "-strokewidth", "1",
               *draw("roundrectangle 0.5,0.5 494.5,34.5 4,4")], out / "pathline.png")
    write_png([*canvas(108, 35), "-fill", "rgba(44,143,255,0.13)",
               "-stroke", "rgba(44,143,255,0.65)", "-strokewidth", "1",
               *draw("roundrectangle 0.5,0.5 107.5,34.5 4,4")], out / "modify.png")


def progress_fill(out):
    write_png(vertical_gradient(490, 4, "#6BEBA2", "#1FB463"), out / "process_top.png")


def hide_buttons(out):
    pill = lambda top, bottom: rounded_gradient(104, 36, 18, top, bottom)
    write_png(pill("#FFFFFF", "#F1F6FD"), out / "hide.png")
    write_png(pill(p.GREEN_HOT_TOP, p.GREEN_BOTTOM), out / "hide_pressed.png")
    write_png(pill("#C3CBD6", "#AEB8C5"), out / "hide_disable.png")


def _exclamation(cx, top, bottom, dot_y, half_width, dot_radius):
    return ["-fill", "white", "-stroke", "none",
            *draw("roundrectangle %g,%g %g,%g %g,%g" % (cx - half_width, top, cx + half_width,
                                                         bottom, half_width, half_width),
                  "circle %g,%g %g,%g" % (cx, dot_y, cx + dot_radius, dot_y))]


def message_badges(out):
    disc = layer(*canvas(51, 51, "black"), "-fill", "white", *draw("circle 25,25 25,0.6"))
    badge = masked(vertical_gradient(51, 51, "#4FDE8E", "#14A552"), disc)
    write_png([*badge, *_exclamation(25, 11, 31, 38, 2.4, 2.9)], out / "msgWarning.png")

    triangle = layer(*canvas(49, 48, "black"), "-fill", "white", "-stroke", "white",
                     "-strokewidth", "5",
                     *draw("stroke-linejoin round", "polygon 24.5,4 45.5,43 3.5,43"))
    sign = masked(vertical_gradient(49, 48, "#FFBE55", "#F0820F"), triangle)
    write_png([*sign, *_exclamation(24.5, 16, 32, 38, 2.2, 2.6)], out / "warning.png")


def dialog_buttons(out):
    write_png([*canvas(67, 27), "-fill", "#F7F9FC", "-stroke", "#D2D8E0", "-strokewidth", "1",
               *draw("roundrectangle 0.5,0.5 66.5,26.5 3,3")], out / "sho.png")
    write_png(rounded_gradient(67, 27, 3, "#45A0FF", "#2584F2"), out / "ok.png")
    write_png(rounded_gradient(67, 27, 3, "#2A86F0", "#1467CC"), out / "ok_ho.png")


def legal_window_parts(out):
    write_png([*vertical_gradient(600, 32, "#FBFCFD", "#EAEEF2"), "-fill", "#D9DEE5",
               *draw("rectangle 0,31 599,31")], out / "head.png")
    # One strip: up button (rows 0-7), thumb (rows 8-24), down button (rows 42-49).
    write_png([*canvas(8, 50),
               "-fill", "#E4E8EE", *draw("roundrectangle 0,0 7,7 2,2", "roundrectangle 0,42 7,49 2,2"),
               "-fill", "#8A94A2", *draw("polygon 1.5,5.5 6.5,5.5 4,2.2", "polygon 1.5,44.5 6.5,44.5 4,47.8"),
               "-fill", "#C2C9D3", *draw("roundrectangle 0.5,8.5 7.5,24.5 3.5,3.5")],
              out / "scroll.png")


ALL = [title_bar_glyphs, rule, install_buttons, arrows, path_field, progress_fill, hide_buttons,
       message_badges, dialog_buttons, legal_window_parts]
