"""A screen reader's view of the installer: the client exe
(CORVANTA_SCREEN_READER_EXE) run under Wine beside it, reading the accessible
tree, pressing controls by their default action and recording events."""
import json
import os
import subprocess
import time

import harness as h

CLIENT = os.environ.get("CORVANTA_SCREEN_READER_EXE", "")

# MSAA roles and states the tests look for.
ROLE_GROUPING = 0x14
ROLE_LINK = 0x1E
ROLE_PROPERTYPAGE = 0x26
ROLE_STATICTEXT = 0x29
ROLE_TEXT = 0x2A
ROLE_PUSHBUTTON = 0x2B
ROLE_PROGRESSBAR = 0x30
STATE_UNAVAILABLE = 0x1
STATE_FOCUSED = 0x4
STATE_INVISIBLE = 0x8000
STATE_FOCUSABLE = 0x100000


def _lines(text):
    return [json.loads(line) for line in text.splitlines() if line.strip().startswith("{")]


def tree(title="CorvantaTransferSetup"):
    """(window, children) as the client read them."""
    out = subprocess.run([h.WINE, CLIENT, "tree", title], env=h.ENV, capture_output=True,
                         timeout=60)
    rows = _lines(out.stdout.decode("utf-8"))
    if out.returncode != 0 or not rows:
        raise AssertionError("the tree of %s could not be read (%d)" % (title, out.returncode))
    return rows[0], rows[1:]


def press(name, title="CorvantaTransferSetup"):
    out = subprocess.run([h.WINE, CLIENT, "press", title, name], env=h.ENV, capture_output=True,
                         timeout=60)
    if out.returncode != 0:
        raise AssertionError("%r could not be pressed by its default action (%d)"
                             % (name, out.returncode))


def named(children, name, role=None):
    found = [c for c in children if c["name"] == name and (role is None or c["role"] == role)]
    if len(found) != 1:
        raise AssertionError("%d children named %r (role %s): %s"
                             % (len(found), name, role, [c["name"] for c in children]))
    return found[0]


class Watcher:
    """Records the events of the installer's process until stopped."""

    def __init__(self, title="CorvantaTransferSetup"):
        self.out = os.path.join(h.SESSION, "screen-reader-events.jsonl")
        self.stop_file = os.path.join(h.SESSION, "screen-reader-stop")
        for path in (self.out, self.stop_file):
            if os.path.exists(path):
                os.remove(path)
        self.proc = subprocess.Popen(
            [h.WINE, CLIENT, "watch", title, self.windows_path(self.out),
             self.windows_path(self.stop_file)],
            env=h.ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        h.wait_for(lambda: "listening" in (h.read_text(self.out) or ""), 60, "the event hook")
        self.seen = 0

    @staticmethod
    def windows_path(unix):
        return "Z:" + unix.replace("/", "\\")

    def events(self):
        """In the order they were raised: the client resolves each event with
        calls into the installer, during which the next is delivered, so
        lines may be written out of order; each carries its place."""
        events = [e for e in _lines(h.read_text(self.out) or "") if e["event"] not in
                  ("listening", "stopped")]
        return sorted(events, key=lambda e: e["seq"])

    def new_events(self, settle=0.6):
        """The events since the last call, once they have stopped coming."""
        time.sleep(settle)
        events = self.events()
        fresh, self.seen = events[self.seen:], len(events)
        return fresh

    def stop(self):
        with open(self.stop_file, "w"):
            pass
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        return self.events()
