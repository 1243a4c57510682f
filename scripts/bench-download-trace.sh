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

def calls(path):
    out = []
    for line in open(path, errors="replace"):
        m = call.match(line)
        if m:
            out.append((m.group(1), m.group(2), int(m.group(3))))
    return out

# The downloading thread is the one whose socket reads brought the body in
# (the wine server, when traced too, only passes small control messages).
threads = [calls(p) for p in sys.argv[2:]]
def received(cs):
    return sum(n for name, _, n in cs if name in ("recvmsg", "recvfrom") and n > 0)
mine = max(threads, key=received)
by_fd = collections.Counter()
for name, fd, n in mine:
    if name in ("recvmsg", "recvfrom") and n > 0:
        by_fd[fd] += n
sock = by_fd.most_common(1)[0][0]
# Only the transfer itself: from the first to the last read of the socket,
# leaving out start-up, the TLS handshake's set-up and the closing.
reads = [i for i, (name, fd, _) in enumerate(mine) if fd == sock and name in ("recvmsg", "recvfrom")]
body = mine[reads[0]:reads[-1] + 1]
writes = collections.Counter()
for name, fd, n in body:
    if name in ("write", "pwrite64") and n > 0:
        writes[fd] += n
file_fd = writes.most_common(1)[0][0]
# A request to the wine server starts with a 64-byte header on the thread's
# request pipe; the pipe is where most of those go.
heads = collections.Counter(fd for name, fd, n in body
                            if name in ("write", "writev") and n >= 64 and fd != file_fd)
server_fd = heads.most_common(1)[0][0] if heads else None

def report(label, names, fd):
    got = [n for name, f, n in body if f == fd and name in names]
    done = [n for n in got if n > 0]
    if not got:
        print("%-14s none" % label)
        return
    print("%-14s %8d calls (%.1f per MB), %d returned nothing, mean %.1f KB, largest %.1f KB"
          % (label, len(got), len(got) / mb, len(got) - len(done),
             (sum(done) / len(done) / 1024.0) if done else 0, max(got) / 1024.0))

print("== system calls of the downloading thread during one DownloadFile (%.0f MB)" % mb)
report("socket reads", ("recvmsg", "recvfrom", "read"), sock)
report("file writes", ("write", "pwrite64"), file_fd)
report("wine server", ("write", "writev"), server_fd)
polls = sum(1 for name, _, _ in body if name in ("poll", "ppoll", "epoll_wait"))
print("%-14s %8d calls (%.1f per MB)" % ("polls", polls, polls / mb))
print("%-14s %8d calls (%.1f per MB)" % ("all", len(body), len(body) / mb))
PY
