#!/usr/bin/env python3
"""The update benchmark's figures (scripts/bench-update.sh).

  update_figures.py verify B.zip FOLDER
      exit 0 when FOLDER holds every file entry of B.zip with its size and
      CRC-32 and no file B.zip lacks (beyond the installer's own marker);
      else prints what differs and exits 1.
  update_figures.py report A.zip B.zip RUNS RATE
      what an update from an installation of A to B must fetch (computed
      from the two archives), the runs' figures side by side, and each goal
      with PASS or FAIL (RATE: the throttled line's bytes per second).
      RUNS holds, per run <name> and round <n> (from 1):
      <name>.<n>.result ("exit=N seconds=S"), <name>.<n>.access (nginx
      access-log lines: status, body bytes, method, URI, Range, If-Range,
      connection, request time, tab-separated) and <name>.<n>.verify (the
      verify output). Times are the median of the rounds; bytes and
      requests the most of any round.
"""
import os
import statistics
import struct
import sys
import zipfile
import zlib

# Spans closer than this are fetched by one request.
MERGE_GAP = 64 * 1024
SLACK = 64 * 1024
BYTES_FACTOR = 1.2
REQUESTS_BESIDE_SPANS = 2
THROTTLED_TIME_FACTOR = 0.2
UNTHROTTLED_TIME_FACTOR = 1.1
# Files the installer itself leaves in the product folder.
INSTALLER_FILES = {".lifile"}
SHOWN_DIFFERENCES = 5
# The end record with the longest comment; where it names the directory.
END_RECORD_REACH = 65557
DIRECTORY_OFFSET_FIELD = 16
ZIP64_MARK = 0xFFFFFFFF
REFUSED_SWITCH_EXIT = 2
RUNS = (("throttled-update", "update"), ("throttled-full", "whole /FULL"),
        ("update", "update"), ("full", "whole /FULL"), ("repair", "repair"))


def file_entries(archive):
    with zipfile.ZipFile(archive) as z:
        return [i for i in z.infolist() if not i.is_dir()]


def folder_crc(path):
    crc = 0
    with open(path, "rb") as f:
        while True:
            block = f.read(1 << 20)
            if not block:
                return crc
            crc = zlib.crc32(block, crc)


def verify(archive, folder):
    expected = {i.filename.lower(): i for i in file_entries(archive)}
    problems = []
    seen = set()
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            rel = os.path.relpath(path, folder).replace(os.sep, "/")
            entry = expected.get(rel.lower())
            if entry is None:
                if rel not in INSTALLER_FILES:
                    problems.append("not in the archive: " + rel)
                continue
            seen.add(rel.lower())
            if os.path.getsize(path) != entry.file_size or folder_crc(path) != entry.CRC:
                problems.append("differs: " + rel)
    problems += ["missing: " + expected[n].filename for n in sorted(set(expected) - seen)]
    if not problems:
        print("ok")
        return 0
    print("%d differences, e.g. %s" % (len(problems), "; ".join(problems[:SHOWN_DIFFERENCES])))
    return 1


def directory_start(archive):
    """The offset of the central directory and the archive's size (the
    benchmark's archives need no Zip64)."""
    with open(archive, "rb") as f:
        f.seek(0, os.SEEK_END)
        size = f.tell()
        f.seek(size - min(size, END_RECORD_REACH))
        tail = f.read()
    end = tail.rfind(b"PK\x05\x06")
    offset = struct.unpack_from("<I", tail, end + DIRECTORY_OFFSET_FIELD)[0]
    if end < 0 or offset == ZIP64_MARK:
        raise SystemExit("%s: no end record of a plain ZIP" % archive)
    return offset, size


def plan(a_archive, b_archive):
    """What the update must fetch: B's entries that an installation of A does
    not hold with the same size and CRC-32, each from its local header to the
    next one (or the directory), and those spans merged."""
    installed = {i.filename.lower(): (i.file_size, i.CRC) for i in file_entries(a_archive)}
    directory_offset, size = directory_start(b_archive)
    with zipfile.ZipFile(b_archive) as z:
        entries = sorted(z.infolist(), key=lambda i: i.header_offset)
    starts = [i.header_offset for i in entries] + [directory_offset]
    spans = []
    same_size = resized = added = 0
    for n, entry in enumerate(entries):
        if entry.is_dir():
            continue
        held = installed.get(entry.filename.lower())
        if held == (entry.file_size, entry.CRC):
            continue
        if held is None:
            added += 1
        elif held[0] == entry.file_size:
            same_size += 1
        else:
            resized += 1
        spans.append((starts[n], starts[n + 1]))
    merged = []
    for start, end in spans:
        if merged and start - merged[-1][1] < MERGE_GAP:
            merged[-1][1] = end
        else:
            merged.append([start, end])
    b_names = {i.filename.lower() for i in entries}
    return dict(size=size, entries=len(entries), directory=size - directory_offset,
                changed=len(spans), same_size=same_size, resized=resized, added=added,
                removed=len(set(installed) - b_names), span_bytes=sum(e - s for s, e in spans),
                merged=len(merged), merged_bytes=sum(e - s for s, e in merged))


class Round:
    """One installer run: <name>.<round>.result, .access and .verify."""

    def __init__(self, stem):
        with open(stem + ".result") as f:
            fields = dict(kv.split("=") for kv in f.read().split())
        self.exit = int(fields["exit"])
        self.seconds = float(fields["seconds"])
        with open(stem + ".access") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
        self.requests = len(rows)
        self.bytes = sum(int(r[1]) for r in rows)
        self.statuses = {}
        for r in rows:
            self.statuses[r[0]] = self.statuses.get(r[0], 0) + 1
        self.connections = len({r[6] for r in rows})
        self.verify = ""
        if os.path.exists(stem + ".verify"):
            with open(stem + ".verify") as f:
                self.verify = f.read().strip()


class Run:
    """The rounds of one kind of run: the median time, the most bytes and
    requests of any round."""

    def __init__(self, folder, name):
        self.name = name
        self.rounds = []
        while os.path.exists(os.path.join(folder, "%s.%d.result" % (name, len(self.rounds) + 1))):
            self.rounds.append(Round(os.path.join(folder, "%s.%d" % (name, len(self.rounds) + 1))))
        self.present = bool(self.rounds)
        if not self.present:
            return
        failed = [r for r in self.rounds if r.exit != 0 or r.verify != "ok"]
        first = failed[0] if failed else self.rounds[0]
        self.exit, self.verify = first.exit, first.verify
        self.seconds = statistics.median(r.seconds for r in self.rounds)
        self.bytes = max(r.bytes for r in self.rounds)
        self.requests = max(r.requests for r in self.rounds)
        self.statuses = max(self.rounds, key=lambda r: r.requests).statuses
        self.connections = max(r.connections for r in self.rounds)

    @property
    def refused(self):
        """The installer refused its command line: it knows no /FULL yet."""
        return self.present and any(r.exit == REFUSED_SWITCH_EXIT and r.requests == 0
                                    for r in self.rounds)

    @property
    def measured(self):
        return self.present and self.exit == 0 and self.verify == "ok"

    def cell(self, what):
        if not self.present:
            return "not run"
        if self.refused:
            return "switch refused" if what == "outcome" else "-"
        if what == "outcome":
            return "exit %d" % self.exit
        if what == "bytes":
            return "{:,}".format(self.bytes)
        if what == "requests":
            return str(self.requests)
        if what == "answers":
            return " ".join("%sx%d" % kv for kv in sorted(self.statuses.items())) or "-"
        if what == "connections":
            return str(self.connections)
        if what == "seconds":
            return "%.2f" % self.seconds
        if what == "rounds":
            return " ".join("%.1f" % r.seconds for r in self.rounds)
        if what == "folder":
            return "= B" if self.verify == "ok" else "WRONG"
        return ""


def verdict(ok):
    return "PASS" if ok else "FAIL"


def report(a_archive, b_archive, folder, rate):
    p = plan(a_archive, b_archive)
    line = "%g MB/s" % (rate / 1e6)
    runs = {name: Run(folder, name) for name, _ in RUNS}
    print("archive B: {:,} bytes, {} entries; directory {:,} bytes".format(
        p["size"], p["entries"], p["directory"]))
    print("to fetch from B over an installation of A: {} entries ({} same size, {} resized, "
          "{} added; {} removed), spans {:,} bytes, {} merged spans ({:,} bytes)".format(
              p["changed"], p["same_size"], p["resized"], p["added"], p["removed"],
              p["span_bytes"], p["merged"], p["merged_bytes"]))
    print()
    heads = [line, "", "unthrottled", "", "same version"]
    print("%-22s" % "" + "".join("%-18s" % h for h in heads))
    print("%-22s" % "" + "".join("%-18s" % label for _, label in RUNS))
    for what, label in (("outcome", "outcome"), ("bytes", "bytes fetched"),
                        ("requests", "requests"), ("answers", "answers (status x n)"),
                        ("connections", "connections"), ("seconds", "wall time (s), median"),
                        ("rounds", "rounds (s)"),
                        ("folder", "product folder")):
        print("%-22s" % label + "".join("%-18s" % runs[name].cell(what) for name, _ in RUNS))
    for name, label in RUNS:
        run = runs[name]
        if run.refused:
            print("\n%s (%s): the installer refused /FULL (exit %d, command line not understood): "
                  "this build has no /FULL switch, so there is no whole download to compare."
                  % (label, name, run.exit))
        elif run.present and run.exit == 0 and run.bytes >= p["size"] and "update" in name:
            print("\n%s (%s): fetched the whole archive, no delta (this build has none, or it "
                  "fell back: see %s.<round>.log)" % (label, name, name))
        elif run.present and not run.measured:
            print("\n%s (%s): exit %d, product folder %s" % (label, name, run.exit, run.verify))

    bytes_limit = BYTES_FACTOR * p["span_bytes"] + p["directory"] + SLACK
    requests_limit = REQUESTS_BESIDE_SPANS + p["merged"]
    repair_limit = p["directory"] + SLACK
    updates = [runs["throttled-update"], runs["update"]]
    goals = []
    if all(r.measured for r in updates):
        worst_bytes = max(r.bytes for r in updates)
        worst_requests = max(r.requests for r in updates)
        goals.append((worst_bytes <= bytes_limit, "bytes fetched {:,} <= 1.2 x spans + directory "
                      "+ 64 KiB = {:,.0f} (the larger of the two updates)".format(
                          worst_bytes, bytes_limit)))
        goals.append((worst_requests <= requests_limit, "requests {} <= 2 + merged spans = {} "
                      "(the more of the two updates)".format(worst_requests, requests_limit)))
    else:
        goals.append((False, "bytes fetched: an update did not end with the folder = B"))
        goals.append((False, "requests: an update did not end with the folder = B"))
    for update, full, factor, label in (
            ("throttled-update", "throttled-full", THROTTLED_TIME_FACTOR, "at " + line),
            ("update", "full", UNTHROTTLED_TIME_FACTOR, "unthrottled")):
        u, f = runs[update], runs[full]
        if u.measured and f.measured:
            ratio = u.seconds / f.seconds
            goals.append((ratio <= factor, "%s the update takes %.2f x the whole download's time "
                          "(%.2f s / %.2f s), goal <= %.1f" % (label, ratio, u.seconds, f.seconds,
                                                               factor)))
        else:
            why = "the installer refused /FULL" if f.refused else "a run did not end with the folder = B"
            goals.append((False, "%s time: no ratio, %s" % (label, why)))
    repair = runs["repair"]
    if repair.measured:
        goals.append((repair.bytes <= repair_limit, "repair of an intact installation fetched "
                      "{:,} bytes <= directory + 64 KiB = {:,}".format(repair.bytes, repair_limit)))
    else:
        goals.append((False, "repair: the run did not end with the folder = B"))
    print("\ngoals:")
    for ok, text in goals:
        print("  %s  %s" % (verdict(ok), text))
    print("%d of %d goals met" % (sum(ok for ok, _ in goals), len(goals)))
    return 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "verify":
        return verify(sys.argv[2], sys.argv[3])
    if len(sys.argv) == 6 and sys.argv[1] == "report":
        return report(sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
