#!/usr/bin/env python3
"""A TCP relay on loopback that models a line of a given speed towards the
client: every byte from the server to any client passes one shared line, in
order, at RATE bytes per second, and reaches the client when the line has
carried it. Nothing is saved up while the line is idle, so a burst of small
answers costs what it would on the line (nginx's limit_rate grants each new
request a second's worth at once, which lets many small requests run at
loopback speed). Requests towards the server pass at once.

Usage: line_relay.py LISTEN_PORT UPSTREAM_PORT RATE
"""
import socket
import sys
import threading
import time

PIECE = 16 * 1024
HOST = "127.0.0.1"


class Line:
    """One line shared by every connection: each piece occupies it for
    len / rate seconds after the pieces before it."""

    def __init__(self, rate):
        self.rate = float(rate)
        self.lock = threading.Lock()
        self.free_at = time.monotonic()

    def carry(self, size):
        with self.lock:
            start = max(time.monotonic(), self.free_at)
            self.free_at = start + size / self.rate
            done = self.free_at
        pause = done - time.monotonic()
        if pause > 0:
            time.sleep(pause)


def close_both(a, b):
    for sock in (a, b):
        try:
            sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def pump(src, dst, line=None):
    try:
        while True:
            piece = src.recv(PIECE)
            if not piece:
                break
            if line:
                line.carry(len(piece))
            dst.sendall(piece)
    except OSError:
        pass
    close_both(src, dst)


def serve(client, upstream_port, line):
    try:
        server = socket.create_connection((HOST, upstream_port))
    except OSError:
        client.close()
        return
    for s in (client, server):
        s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    towards_client = threading.Thread(target=pump, args=(server, client, line), daemon=True)
    towards_client.start()
    pump(client, server)
    towards_client.join()
    client.close()
    server.close()


def main():
    listen_port, upstream_port, rate = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    line = Line(rate)
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((HOST, listen_port))
    listener.listen(64)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client, upstream_port, line), daemon=True).start()


if __name__ == "__main__":
    main()
