#!/usr/bin/env python3
"""Local stand-ins for the version service, download server, telemetry service
and publisher site, on 127.0.0.1.

Listeners (each may be given a port, 0 picks a free one):
  http      plain HTTP; also serves the control API under /_kit/
  https     HTTPS with a certificate for 127.0.0.1/localhost from the test CA
  rogue     HTTPS with a certificate from a CA nobody trusts
  wronghost HTTPS with a test-CA certificate that names another host
  proxy     a forward proxy: CONNECT tunnels and absolute-URI requests,
            recorded as listener "proxy" with the CONNECT target
            ("host:port") or the absolute URI as the path
  tls12     HTTPS like https, but TLS 1.2 only
  tls13     HTTPS like https, but TLS 1.3 only
  ecdsa     HTTPS with a test-CA certificate for an ECDSA (P-256) key
  expired   HTTPS with a test-CA certificate for 127.0.0.1 that has expired

Every listener answers from the same route table and records every request.

Control API (plain HTTP listener):
  POST /_kit/reset                      forget routes and records
  POST /_kit/route?path=P&...           answer requests for path P (any listener):
        status=N          HTTP status (200)
        mode=normal|close_mid|no_length|stall|redirect|chunked_slow|hold_open
                          hold_open: the body in one piece, then the connection
                          stays open and silent for 60 s before it is closed
        location=URL      for mode=redirect
        file=PATH         serve this file (else the request body of this call,
                          else size=N bytes of pattern data)
        ctype=TYPE        Content-Type (application/octet-stream)
        rate=BYTES        for chunked_slow: bytes per 100 ms
        mode=entity       a body of size=N pattern bytes (or of file=PATH) that takes
                          range requests ("Range: bytes=<n>-", "bytes=<a>-<b>",
                          "bytes=-<n>", with If-Range), with:
          etag=TAG          sends ETag "TAG" (a changed entity: "TAG-2")
          lastmod=DATE      sends Last-Modified DATE
          changed_lastmod=DATE
                            the Last-Modified of the changed entity (else DATE)
          change=1          from the second request on, the entity is another
                            one: each byte one higher, with the changed ETag
          change_from=N     the same from the N-th request on
          range=honour|ignore|wrong_start|wrong_total
                            how a range is answered: 206 with the rest, the
                            whole body with 200, or a 206 whose Content-Range
                            names another first byte, or a file one byte longer
               |overlong|overlong_unsized|unsized|unnamed
                            or a 206 naming the rest whose body carries 10000
                            bytes more, counted in its Content-Length; the
                            same without a Content-Length, the connection
                            then cut; exactly the rest without a
                            Content-Length, the connection then cut; or the
                            rest without ETag and Last-Modified
          if_range=ignore   ranges are answered whatever If-Range names
          cut=N,M,...       the connection is cut (no close_notify) when the
                            body reaches each of these entity bytes, once each
          cut_always=N      cut at entity byte N on every request that reaches it
          stall_at=N        once, at entity byte N the answer stops for an hour
          range_from=N      for closed and suffix ranges: the range policy holds
                            from the N-th request on (honoured before)
          suffix=refuse     a suffix range ("bytes=-<n>") is answered 416
          multi=refuse      several ranges in one request are answered 416
  GET  /_kit/requests?path=P            one line per recorded request to P:
        "<listener> <method> <path> <hex headers> <hex body>"
  GET  /_kit/ports                      "name=N ..." for every listener
  GET  /_kit/sent?path=P                body bytes sent for P since its route was set
                                        (mode=entity or chunked_slow)

Unknown paths answer 404 with a small HTML page.
"""
import argparse
import http.server
import os
import signal
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

ROUTES = {}
RECORDS = []
LOCK = threading.Lock()
PORTS = {}
HOLD_OPEN_SECONDS = 60
STALL_SECONDS = 3600
ENTITY_PIECE = 64 * 1024
OVERLONG_BYTES = 10000
CHANGED_ENTITY = bytes((i + 1) % 256 for i in range(256))

NOT_FOUND_PAGE = (b"<!DOCTYPE html><html><head><title>404 Not Found</title></head>"
                  b"<body><h1>Not Found</h1><p>The requested URL was not found on "
                  b"this server.</p></body></html>\n")


def pattern_bytes(n):
    block = bytes(range(256)) * 64
    out = bytearray()
    while len(out) < n:
        out += block
    return bytes(out[:n])


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # A body's last small piece goes out at once, as from nginx, instead of
    # waiting for the client's delayed acknowledgement of the one before.
    disable_nagle_algorithm = True
    server_version = "servicekit"
    sys_version = ""

    def log_message(self, fmt, *args):
        if os.environ.get("SERVICEKIT_VERBOSE"):
            sys.stderr.write("[kit %s] %s\n" % (self.server.name, fmt % args))

    def read_body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n > 0 else b""

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")

    def do_HEAD(self):
        self.handle_any("HEAD")

    def handle_any(self, method):
        url = urllib.parse.urlsplit(self.path)
        body = self.read_body()
        if url.path.startswith("/_kit/") and self.server.name == "http":
            return self.control(method, url, body)
        headers = "".join("%s: %s\r\n" % (k, v) for k, v in self.headers.items())
        with LOCK:
            RECORDS.append((self.server.name, method, url.path, headers.encode(), body))
            route = ROUTES.get(url.path)
        if route is None:
            return self.send_body(404, NOT_FOUND_PAGE, "text/html")
        self.answer(method, route)

    def send_body(self, status, data, ctype, length=True):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        if length:
            self.send_header("Content-Length", str(len(data)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)
        if not length and isinstance(self.connection, ssl.SSLSocket):
            # Over TLS, a body that ends with the connection ends with the
            # close_notify alert; without it the client sees a truncation.
            try:
                self.connection.unwrap()
            except (ssl.SSLError, OSError):
                pass

    def route_data(self, route):
        if route.get("file"):
            with open(route["file"], "rb") as f:
                return f.read()
        return route["body"]

    def answer(self, method, route):
        mode = route.get("mode", "normal")
        status = int(route.get("status", 200))
        ctype = route.get("ctype", "application/octet-stream")
        if mode == "stall":
            time.sleep(STALL_SECONDS)
            return
        if mode == "entity":
            return self.send_entity(route)
        if mode == "redirect":
            self.send_response(status if status in (301, 302, 303, 307, 308) else 302)
            self.send_header("Location", route["location"])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if mode == "normal" and route.get("file"):
            return self.send_file(status, route["file"], ctype)
        data = self.route_data(route)
        if mode == "normal":
            return self.send_body(status, data, ctype)
        if mode == "no_length":
            return self.send_body(status, data, ctype, length=False)
        if mode == "close_mid":
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if mode == "hold_open":
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            self.wfile.flush()
            time.sleep(HOLD_OPEN_SECONDS)
            self.close_connection = True
            return
        if mode == "chunked_slow":
            rate = int(route.get("rate", 4096))
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            for i in range(0, len(data), rate):
                self.wfile.write(data[i:i + rate])
                self.wfile.flush()
                with LOCK:
                    route["sent"] = route.get("sent", 0) + len(data[i:i + rate])
                time.sleep(0.1)
            return
        self.send_body(500, b"unknown mode", "text/plain")

    def entity_version(self, route):
        """The body and ETag this request sees."""
        with LOCK:
            route["served"] = route.get("served", 0) + 1
            changed = route.get("change") == "1" and route["served"] > 1
            if route.get("change_from"):
                changed = route["served"] >= int(route["change_from"])
        data = route["body"].translate(CHANGED_ENTITY) if changed else route["body"]
        tag = None
        if route.get("etag"):
            tag = '"%s%s"' % (route["etag"], "-2" if changed else "")
        lastmod = route.get("lastmod")
        if changed and route.get("changed_lastmod"):
            lastmod = route["changed_lastmod"]
        return data, tag, lastmod

    def asked_start(self, route, tag, lastmod, total):
        """The first byte a range request asks for and may have; 0 for the whole."""
        asked = self.headers.get("Range")
        if not asked or route.get("range", "honour") == "ignore":
            return 0
        if not asked.startswith("bytes=") or not asked.endswith("-"):
            return 0
        try:
            start = int(asked[len("bytes="):-1])
        except ValueError:
            return 0
        validator = self.headers.get("If-Range")
        if (validator is not None and validator not in (tag, lastmod)
                and route.get("if_range") != "ignore"):
            return 0  # another version than the client holds: all of it
        return start if 0 < start < total else 0

    def next_stop(self, route, pos, total):
        """Where the body next stops being sent, and why."""
        stop, why = total, None
        with LOCK:
            for cut in route.get("cuts", []):
                if pos < cut < stop:
                    stop, why = cut, "cut"
            always = route.get("cut_always")
            if always is not None and pos <= int(always) < stop:
                stop, why = int(always), "always"
            stall = route.get("stall_at")
            if stall is not None and not route.get("stalled") and pos <= int(stall) < stop:
                stop, why = int(stall), "stall"
            if why == "cut":
                route["cuts"].remove(stop)
            elif why == "stall":
                route["stalled"] = True
        return stop, why

    def part_policy(self, route):
        """The range policy for a closed or suffix range of this request."""
        with LOCK:
            served = route.get("served", 0)
        if served < int(route.get("range_from", 1)):
            return "honour"
        return route.get("range", "honour")

    def asked_range(self, route, tag, lastmod, total):
        """(first, last) of a closed or suffix range this request may have;
        None for the whole entity, "refuse" for an answer 416."""
        asked = self.headers.get("Range")
        if not asked or not asked.startswith("bytes="):
            return None
        spec = asked[len("bytes="):]
        if spec.endswith("-") and "," not in spec:
            return None  # an open range: send_entity's own rules
        if self.part_policy(route) == "ignore":
            return None
        if "," in spec:
            return "refuse" if route.get("multi") == "refuse" else None
        first, _, last = spec.partition("-")
        if first == "" and route.get("suffix") == "refuse":
            return "refuse"
        validator = self.headers.get("If-Range")
        if validator is not None and validator not in (tag, lastmod):
            return None
        try:
            if first == "":
                n = int(last)
                return (max(0, total - n), total - 1) if n > 0 else "refuse"
            a, b = int(first), min(int(last), total - 1)
        except ValueError:
            return None
        return (a, b) if a <= b else "refuse"

    def send_entity(self, route):
        data, tag, lastmod = self.entity_version(route)
        total = len(data)
        closed = self.asked_range(route, tag, lastmod, total)
        if closed == "refuse":
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % total)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if closed is not None:
            return self.send_entity_part(route, data, tag, lastmod, closed[0], closed[1])
        start = self.asked_start(route, tag, lastmod, total)
        policy = route.get("range", "honour") if start else "honour"
        extra = OVERLONG_BYTES if policy in ("overlong", "overlong_unsized") else 0
        self.send_response(206 if start else 200)
        self.send_header("Content-Type", route.get("ctype", "application/octet-stream"))
        if policy != "unnamed":
            if tag:
                self.send_header("ETag", tag)
            if lastmod:
                self.send_header("Last-Modified", lastmod)
        if start:
            first = start + 1 if policy == "wrong_start" else start
            last, named_total = total - 1, total
            if policy == "wrong_total":  # as if the file had grown by a byte
                last, named_total = total, total + 1
            self.send_header("Content-Range", "bytes %d-%d/%d" % (first, last, named_total))
        unsized = policy in ("overlong_unsized", "unsized")
        if unsized:
            self.send_header("Connection", "close")
        else:
            self.send_header("Content-Length", str(total - start + extra))
        self.end_headers()
        if not self.send_span(route, data, start, total):
            return
        if extra:
            self.wfile.write(pattern_bytes(total + extra)[total:])
            with LOCK:
                route["sent"] = route.get("sent", 0) + extra
            self.wfile.flush()
        if unsized:
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)

    def send_entity_part(self, route, data, tag, lastmod, first, last):
        """A 206 with the bytes first..last, as the route's range policy says."""
        total = len(data)
        policy = self.part_policy(route)
        self.send_response(206)
        self.send_header("Content-Type", route.get("ctype", "application/octet-stream"))
        if tag:
            self.send_header("ETag", tag)
        if lastmod:
            self.send_header("Last-Modified", lastmod)
        named_first, named_last, named_total = first, last, total
        if policy == "wrong_start":
            named_first += 1
        elif policy == "wrong_total":
            named_total += 1
        self.send_header("Content-Range", "bytes %d-%d/%d" % (named_first, named_last, named_total))
        self.send_header("Content-Length", str(last + 1 - first))
        self.end_headers()
        self.send_span(route, data, first, last + 1)

    def send_span(self, route, data, pos, end):
        """Sends data[pos:end] with the route's cuts and stalls, counting the
        bytes sent; False when a cut or a stall ended the answer there."""
        while pos < end:
            stop, why = self.next_stop(route, pos, end)
            while pos < stop:
                piece = data[pos:min(stop, pos + ENTITY_PIECE)]
                self.wfile.write(piece)
                pos += len(piece)
                with LOCK:
                    route["sent"] = route.get("sent", 0) + len(piece)
            self.wfile.flush()
            if why == "stall":
                time.sleep(STALL_SECONDS)
                return False
            if why in ("cut", "always"):
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)
                return False
        return True

    def send_file(self, status, path, ctype):
        size = os.path.getsize(path)
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if self.command == "HEAD":
            return
        with open(path, "rb") as f:
            while True:
                block = f.read(1 << 20)
                if not block:
                    break
                self.wfile.write(block)

    def control(self, method, url, body):
        q = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        if url.path == "/_kit/reset":
            with LOCK:
                ROUTES.clear()
                RECORDS.clear()
            return self.send_body(200, b"ok", "text/plain")
        if url.path == "/_kit/route":
            route = dict(q)
            if "size" in route and not body:
                body = pattern_bytes(int(route["size"]))
            if route.get("mode") == "entity" and route.get("file") and not body:
                with open(route["file"], "rb") as f:
                    body = f.read()
            route["body"] = body
            route["cuts"] = [int(c) for c in route.get("cut", "").split(",") if c]
            with LOCK:
                ROUTES[q["path"]] = route
            return self.send_body(200, b"ok", "text/plain")
        if url.path == "/_kit/requests":
            with LOCK:
                rows = [r for r in RECORDS if "path" not in q or r[2] == q["path"]]
            out = "".join("%s %s %s %s %s\n" % (r[0], r[1], r[2], r[3].hex(), r[4].hex())
                          for r in rows)
            return self.send_body(200, out.encode(), "text/plain")
        if url.path == "/_kit/sent":
            with LOCK:
                sent = ROUTES.get(q.get("path"), {}).get("sent", 0)
            return self.send_body(200, str(sent).encode(), "text/plain")
        if url.path == "/_kit/ports":
            text = " ".join("%s=%d" % kv for kv in sorted(PORTS.items()))
            return self.send_body(200, text.encode(), "text/plain")
        self.send_body(404, b"no such control", "text/plain")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, name, port, context=None):
        self.name = name
        self.context = context
        super().__init__(("127.0.0.1", port), Handler)

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a client that
        # stalls or refuses our certificate holds up nobody else.
        if self.context is not None:
            request.settimeout(10)
            try:
                request = self.context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
            request.settimeout(None)
        self.RequestHandlerClass(request, client_address, self)

    def handle_error(self, request, client_address):
        pass  # clients that hang up or refuse our certificate are expected


class ProxyHandler(socketserver.BaseRequestHandler):
    """Relays one client connection: a CONNECT tunnel, or requests with an
    absolute URI forwarded to their server. Bytes are relayed unchanged."""

    def read_head(self):
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = self.request.recv(65536)
            if not chunk:
                return None, b""
            data += chunk
        head, rest = data.split(b"\r\n\r\n", 1)
        return head.decode("latin-1"), rest

    def relay(self, upstream):
        def pump(src, dst):
            try:
                while True:
                    chunk = src.recv(65536)
                    if not chunk:
                        break
                    dst.sendall(chunk)
            except OSError:
                pass
            for sock in (src, dst):
                try:
                    sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
        back = threading.Thread(target=pump, args=(upstream, self.request), daemon=True)
        back.start()
        pump(self.request, upstream)
        back.join()

    def handle(self):
        head, rest = self.read_head()
        if head is None:
            return
        lines = head.split("\r\n")
        method, target, version = lines[0].split(" ", 2)
        with LOCK:
            RECORDS.append(("proxy", method, target, head.encode("latin-1"), b""))
        if method == "CONNECT":
            host, port = target.rsplit(":", 1)
            upstream = socket.create_connection((host, int(port)))
            self.request.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
        else:
            url = urllib.parse.urlsplit(target)
            upstream = socket.create_connection((url.hostname, url.port or 80))
            path = url.path or "/"
            if url.query:
                path += "?" + url.query
            # One request per connection: the server closes after answering.
            kept = [l for l in lines[1:] if not l.lower().startswith(("proxy-", "connection:"))]
            upstream.sendall(("%s %s %s\r\n" % (method, path, version) + "\r\n".join(kept)
                              + "\r\nConnection: close\r\n\r\n").encode("latin-1") + rest)
            rest = b""
        if rest:
            upstream.sendall(rest)
        self.relay(upstream)
        upstream.close()


class ProxyServer(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port):
        self.name = "proxy"
        super().__init__(("127.0.0.1", port), ProxyHandler)

    def handle_error(self, request, client_address):
        pass


def tls_context(certdir, stem, only=None):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(os.path.join(certdir, stem + ".pem"), os.path.join(certdir, stem + ".key"))
    if only is not None:
        ctx.minimum_version = only
        ctx.maximum_version = only
    return ctx


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--certs", required=True, help="folder made by make-test-ca.sh")
    ap.add_argument("--http", type=int, default=0)
    ap.add_argument("--https", type=int, default=0)
    ap.add_argument("--rogue", type=int, default=0)
    ap.add_argument("--wronghost", type=int, default=0)
    ap.add_argument("--proxy", type=int, default=0)
    ap.add_argument("--tls12", type=int, default=0)
    ap.add_argument("--tls13", type=int, default=0)
    ap.add_argument("--ecdsa", type=int, default=0)
    ap.add_argument("--expired", type=int, default=0)
    ap.add_argument("--ready-file", help="written with the ports once listening")
    args = ap.parse_args()

    servers = [
        Server("http", args.http),
        Server("https", args.https, tls_context(args.certs, "server")),
        Server("rogue", args.rogue, tls_context(args.certs, "rogue-server")),
        Server("wronghost", args.wronghost, tls_context(args.certs, "wronghost-server")),
        ProxyServer(args.proxy),
        Server("tls12", args.tls12, tls_context(args.certs, "server", ssl.TLSVersion.TLSv1_2)),
        Server("tls13", args.tls13, tls_context(args.certs, "server", ssl.TLSVersion.TLSv1_3)),
        Server("ecdsa", args.ecdsa, tls_context(args.certs, "ecdsa-server")),
        Server("expired", args.expired, tls_context(args.certs, "expired-server")),
    ]
    for s in servers:
        PORTS[s.name] = s.server_address[1]
        threading.Thread(target=s.serve_forever, daemon=True).start()
    if args.ready_file:
        tmp = args.ready_file + ".tmp"
        with open(tmp, "w") as f:
            for name, port in sorted(PORTS.items()):
                f.write("%s=%d\n" % (name, port))
        os.replace(tmp, args.ready_file)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait()


if __name__ == "__main__":
    main()
