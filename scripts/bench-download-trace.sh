#!/usr/bin/env bash
# Where one DownloadFile under Wine spends its system calls: runs
# bench_download under strace (every thread of the Wine process) and sorts
# what it saw by what it was for:
#   socket reads   recvmsg/recvfrom/read on the TCP socket, with their sizes
#   file writes    write/pwrite64 to the downloaded file, with their sizes
#   wine server    requests written to the wine server (each one a round trip)
#   polls          poll/ppoll calls
# Usage: scripts/bench-download-trace.sh <work dir with session/> <address> <MB>
# Run by scripts/bench-download.sh with BENCH_TRACE=1, inside its session.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build/tests}
work=$1 url=$2 size_mb=$3
. "$work/session/session.env"

rm -f "$work/traced.bin" "$work"/strace.*
# One file per thread (-ff), so no call is split across lines.
strace -ff -qq -o "$work/strace" \
  -e trace=read,write,writev,pwrite64,recvmsg,recvfrom,sendmsg,poll,ppoll,epoll_wait \
  "$WINELOADER" "$BUILD_DIR/bench/download/bench_download.exe" "$url" "Z:$work/traced.bin" >/dev/null

python3 - "$size_mb" "$work"/strace.* <<'PY'
import collections, re, sys
mb = float(sys.argv[1])
call = re.compile(r"^(\w+)\((\d+)?.*\)\s+=\s+(-?\d+)")
sizes = collections.defaultdict(list)   # (syscall, fd) -> returned sizes
for path in sys.argv[2:]:
    for line in open(path, errors="replace"):
        m = call.match(line)
        if m:
            name, fd, ret = m.groups()
            sizes[(name, fd)].append(int(ret))

def largest(names, least_bytes):
    """The fd that moved the most bytes through these calls."""
    best, total = None, 0
    for (name, fd), got in sizes.items():
        moved = sum(n for n in got if n > 0)
        if name in names and moved > total and max(got) >= least_bytes:
            best, total = fd, moved
    return best

sock = largest(("recvmsg", "recvfrom", "read"), 4096)
file_fd = largest(("write", "pwrite64"), 4096)
# Requests to the wine server are fixed 64-byte headers on one pipe.
requests = collections.Counter(fd for (name, fd), got in sizes.items()
                               for n in got if name in ("write", "writev") and n >= 64
                               and fd != file_fd)
server_fd = requests.most_common(1)[0][0] if requests else None

def report(label, names, fd):
    got = [n for (name, f), rets in sizes.items() if f == fd and name in names for n in rets]
    done = [n for n in got if n > 0]
    if not got:
        print("%-14s none" % label)
        return
    print("%-14s %8d calls (%.1f per MB), %d returned nothing, mean %.1f KB, largest %.1f KB"
          % (label, len(got), len(got) / mb, len(got) - len(done),
             (sum(done) / len(done) / 1024.0) if done else 0, max(got) / 1024.0))

print("== system calls of one DownloadFile (%.0f MB)" % mb)
report("socket reads", ("recvmsg", "recvfrom", "read"), sock)
report("file writes", ("write", "pwrite64"), file_fd)
report("wine server", ("write", "writev"), server_fd)
polls = sum(len(r) for (name, _), r in sizes.items() if name in ("poll", "ppoll", "epoll_wait"))
print("%-14s %8d calls (%.1f per MB)" % ("polls", polls, polls / mb))
PY
