"""What the installer relies on in the skin package."""

LAYOUTS_WITH_BOM = ["install.xml", "configpage.xml", "installingpage.xml", "finishpage.xml"]
LAYOUTS_WITHOUT_BOM = ["msgBox.xml", "pathmsgbox.xml", "eula.xml", "privacypolicy.xml"]
LAYOUTS = LAYOUTS_WITH_BOM + LAYOUTS_WITHOUT_BOM
PAGES = ["configpage.xml", "installingpage.xml", "finishpage.xml"]

# file -> (width, height); the progress page also shows bg*.jpg by name.
IMAGES = {
    "logo_line.png": (181, 24),
    "min2.png": (14, 14),
    "close2.png": (14, 14),
    "line.png": (656, 2),
    "btn_installation_normal.png": (154, 66),
    "btn_installation_hovered.png": (154, 66),
    "btn_installation_pressed.png": (154, 66),
    "btn_installation_disable.png": (154, 66),
    "arrow_down.png": (8, 7),
    "arrow_down_hover.png": (8, 7),
    "arrow_down_pressed.png": (8, 7),
    "arrow_up.png": (8, 7),
    "arrow_up_hover.png": (8, 7),
    "arrow_up_pressed.png": (8, 7),
    "pathline.png": (495, 35),
    "modify.png": (108, 35),
    "bg0.png": (656, 325),
    "bg0.jpg": (656, 325),
    "bg1.jpg": (656, 325),
    "bg2.jpg": (656, 325),
    "process_top.png": (490, 4),
    "hide.png": (104, 36),
    "hide_pressed.png": (104, 36),
    "hide_disable.png": (104, 36),
    "close_l.png": (9, 7),
    "msgWarning.png": (51, 51),
    "warning.png": (49, 48),
    "sho.png": (67, 27),
    "ok.png": (67, 27),
    "ok_ho.png": (67, 27),
    "head.png": (600, 32),
    "scroll.png": (8, 50),
}
PRESSED_SAME_AS_HOT = ("btn_installation_pressed.png", "btn_installation_hovered.png")
# Beside each image lies its art at twice the size, <stem>@2x<ext>, in the same
# format; the kit draws whichever is closer to the window's scale. Layouts name
# the 1x file only.
HIGH_DPI_FACTOR = 2
HIGH_DPI_MARK = "@2x"

# layout -> (size, caption or None)
WINDOWS = {
    "install.xml": ("658,357", "0,0,0,357"),
    "msgBox.xml": ("330,180", "0,0,0,30"),
    "pathmsgbox.xml": ("430,200", "0,0,0,30"),
    "eula.xml": ("770,555", None),
    "privacypolicy.xml": ("750,555", None),
}

# (layout, name, element, shown at load); every name the installer looks up.
CONTROLS = [
    ("install.xml", "wizard_setup_tab", "TabLayout", True),
    ("install.xml", "logo_png", "Container", True),
    ("install.xml", "btn_min", "Button", True),
    ("install.xml", "btn_close", "Button", True),
    ("configpage.xml", "btn_PrivacyPolicy", "Button", True),
    ("configpage.xml", "btn_EULA", "Button", True),
    ("configpage.xml", "btn_install", "Button", True),
    ("configpage.xml", "btn_show_more", "Button", True),
    ("configpage.xml", "btn_hide_more", "Button", False),
    ("configpage.xml", "more_config_info", "VerticalLayout", False),
    ("configpage.xml", "edit_dir", "RichEdit", True),
    ("configpage.xml", "btn_select_dir", "Button", True),
    ("installingpage.xml", "progress_png", "VerticalLayout", True),
    ("installingpage.xml", "slr_progress", "Progress", True),
    ("installingpage.xml", "progress_tip", "Label", True),
    ("installingpage.xml", "btn_hide", "Button", True),
    ("finishpage.xml", "btn_exec", "Button", True),
    ("msgBox.xml", "btn_close", "Button", True),
    ("msgBox.xml", "btn_ok", "Button", True),
    ("msgBox.xml", "btn_cancel", "Button", True),
    ("pathmsgbox.xml", "btn_close", "Button", True),
    ("pathmsgbox.xml", "btn_ok", "Button", True),
    ("eula.xml", "btn_close", "Button", True),
    ("privacypolicy.xml", "btn_close", "Button", True),
]
ABSENT = [("pathmsgbox.xml", "btn_cancel")]

# (layout, name, attribute, value): texts and states the other windows show.
ATTRIBUTES = [
    ("configpage.xml", "label_titil", "text", "We Transfer Your Memories Safely"),
    ("finishpage.xml", "label_titil", "text", "We Transfer Your Memories Safely"),
    ("configpage.xml", "label_space", "text", "Installation Path\uff1a"),
    ("configpage.xml", "btn_select_dir", "text", "Browse\u2026"),
    ("configpage.xml", "btn_install", "text", "INSTALL"),
    ("install.xml", "btn_min", "accname", "Minimize"),
    ("install.xml", "btn_close", "accname", "Close"),
    ("configpage.xml", "edit_dir", "text", ""),
    ("finishpage.xml", "btn_exec", "text", "Start Now"),
    ("installingpage.xml", "progress_png", "bkimage", "bg0.png"),
    ("installingpage.xml", "progress_tip", "text", "Installing"),
    ("installingpage.xml", "btn_hide", "text", "HIDE"),
    ("msgBox.xml", "lblMsg", "text", "Do you want to exit setup now? "),
    ("msgBox.xml", "btn_ok", "text", "yes"),
    ("msgBox.xml", "btn_cancel", "text", "cancel"),
    ("pathmsgbox.xml", "lblMsg", "text", "The path you selected does not have permission to install "
                                         "the program. Please select the installation path again. "),
    ("pathmsgbox.xml", "btn_ok", "text", "ok"),
    ("eula.xml", "lblTitle", "text", "License Agreement"),
    ("privacypolicy.xml", "lblTitle", "text", "Privacy Policy"),
]

# id -> (size, bold, default) of install.xml; all "Microsoft YaHei", shared.
MAIN_FONTS = {0: (12, False, True), 1: (12, True, False), 2: (24, False, False),
              3: (16, False, False), 4: (32, False, False), 5: (14, False, False),
              6: (25, False, False), 7: (14, True, False), 8: (22, True, False),
              9: (12, False, False)}
MESSAGE_BOX_FONTS = {0: (13, False, True)}
FONT_FACE = "Microsoft YaHei"

# layout -> (lines, heading lines, blank heading lines)
LEGAL_TEXTS = {"eula.xml": (404, 0, 0), "privacypolicy.xml": (245, 28, 3)}
MAX_LINE_CHARS = 122

IMAGE_ATTRIBUTES = ("bkimage", "normalimage", "hotimage", "pushedimage", "disabledimage",
                    "foreimage")

# Controls that take the focus or a click, the attributes that name them,
# and the controls that may be named by the label before them in their row.
FOCUSABLE_CLASSES = ("Button", "RichEdit")
NAME_ATTRIBUTES = ("accname", "text", "tooltip")
LABELLED_CLASSES = ("RichEdit",)
LABEL_CLASSES = ("Label", "Text")
