"""Reading the skin archive: entries, image sizes and image descriptions."""
import re
import struct
import zipfile

BOM = b"\xef\xbb\xbf"


class Package:
    def __init__(self, path):
        self._zip = zipfile.ZipFile(path)
        self.infos = {info.filename: info for info in self._zip.infolist()}

    def names(self):
        return set(self.infos)

    def read(self, name):
        return self._zip.read(name)


def image_size(data):
    """(width, height, kind) of PNG or baseline/progressive JPEG data."""
    if data.startswith(b"\x89PNG\r\n\x1a\n") and data[12:16] == b"IHDR":
        width, height = struct.unpack(">II", data[16:24])
        return width, height, "png"
    if data.startswith(b"\xff\xd8"):
        pos = 2
        while pos + 4 <= len(data):
            if data[pos] != 0xFF:
                break
            marker = data[pos + 1]
            length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
                return width, height, "jpeg"
            pos += 2 + length
    raise ValueError("neither PNG nor JPEG")


_PAIR = re.compile(r"(\w+)='([^']*)'")
_QUOTED = re.compile(r'(\w+)="([^"]*)"')
RECT_KEYS = ("dest", "source", "corner")


def parse_image_description(text):
    """A plain file name, or key='value' pairs (file, dest, source, corner).

    Returns a dict with "file" and each rectangle as a 4-tuple of ints.
    """
    if "=" not in text:
        if not text or "'" in text or " " in text:
            raise ValueError("not an image description: %r" % text)
        return {"file": text}
    pairs = _PAIR.findall(text)
    if _PAIR.sub("", text).strip():
        raise ValueError("stray text in %r" % text)
    result = {}
    for key, value in pairs:
        if key in result:
            raise ValueError("%s given twice in %r" % (key, text))
        if key == "file":
            result[key] = value
        elif key in RECT_KEYS:
            result[key] = parse_rect(value)
        else:
            raise ValueError("unknown key %s in %r" % (key, text))
    if "file" not in result:
        raise ValueError("no file in %r" % text)
    return result


def parse_rect(value):
    parts = value.split(",")
    if len(parts) != 4:
        raise ValueError("%r is not four numbers" % value)
    return tuple(int(p) for p in parts)


def parse_attribute_list(text):
    """The name="value" list of a Default element's value."""
    pairs = _QUOTED.findall(text)
    if _QUOTED.sub("", text).strip():
        raise ValueError("stray text in attribute list %r" % text)
    return dict(pairs)
