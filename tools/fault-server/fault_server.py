#!/usr/bin/env python3
"""A hostile stand-in for the studio's ad server, for trying the game against
every way a server can misbehave. Python 3's standard library only.

The first path segment names the fault; the rest is the game's own request, so
pointing the game's adServerBaseUrl at http://127.0.0.1:PORT/FAULT and its
feedUrlTemplate at http://127.0.0.1:PORT/FAULT/ad?d={dataobject}&... makes
every request of that run meet FAULT:

  ok             a normal answer: the banner page, a one-game list, a small icon
  blackhole      reads the request and never says a word
  trickle        200 with a 1000-byte length, then one byte per second
  huge-body      200 and a 100 MB body with no length announced
  redirect-file  302 to file:///etc/passwd
  redirect-http  302 to plain http (served on the TLS port this drops TLS)
  deep-json      200 and 50,000 nested brackets (list, banner page and icons)
  huge-picture   a list whose icon, and a banner page whose picture, is a
                 PNG, an SVG or a GIF claiming 24000 x 24000 pixels

The same faults are served over TLS with a self-signed certificate on a second
port, which the game must refuse before it sends anything.

The first line is "listening on http://127.0.0.1:PORT"; then one JSON line per
event: {"event": "tls", "port": N} once, {"event": "request", "fault", "path"}
for every request and {"event": "answered", "fault", "path", "bytesSent",
"end"} when its answer ends ("complete", "client left" or "stopped").
GET /control prints {"event": "control", "target": ...} and answers 200: a
reader that sees that line has read every line before it. SIGTERM or Ctrl-C stops it.
"""

import argparse
import json
import os
import signal
import socket
import ssl
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
HUGE_BODY_BYTES = 100 * 1024 * 1024
DEEP_LEVELS = 50_000
HUGE_SIDE = 24_000

_print_lock = threading.Lock()
stopping = threading.Event()


def emit(event):
    with _print_lock:
        print(json.dumps(event), flush=True)


def png(width, height, rows=None):
    """A PNG of width x height; without rows, only its header (a claim, no pixels)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    if rows is None:
        return b"\x89PNG\r\n\x1a\n" + header + chunk(b"IDAT", zlib.compress(b"\x00" * 16)) + chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + header + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


SMALL_ICON = png(2, 2, b"\x00" + b"\xff\x00\x00\xff" * 2 + b"\x00" + b"\x00\x00\xff\xff" * 2)
HUGE_PNG = png(HUGE_SIDE, HUGE_SIDE)
HUGE_SVG = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{HUGE_SIDE}" height="{HUGE_SIDE}">'
            '<rect width="1" height="1"/></svg>').encode()
HUGE_GIF = b"GIF89a" + struct.pack("<HH", 1, 1) + b"\x00\x00\x00" + b"\x2c" + struct.pack(
    "<HHHH", 0, 0, HUGE_SIDE, HUGE_SIDE) + b"\x00\x02\x02\x44\x01\x00\x3b"
DEEP_JSON = ('{"CrossPromotionGameDataList": [{"Pid": 3, "ImageURL": ' + "[" * DEEP_LEVELS + "]" * DEEP_LEVELS
             + "}]}").encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FaultServer/1"

    def log_message(self, *args):  # the JSON lines say it all
        pass

    def do_GET(self):
        parts = self.path.split("/", 2)
        fault = (parts[1] if len(parts) > 1 else "").split("?")[0]
        rest = "/" + (parts[2] if len(parts) > 2 else "")
        self.fault, self.rest, self.sent, self.end = fault, rest, 0, "complete"
        if fault != "control":
            emit({"event": "request", "fault": fault, "path": rest, "tls": self.server.tls})
        try:
            getattr(self, "fault_" + fault.replace("-", "_"), self.unknown)()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            self.end = "client left"
        if fault != "control":
            emit({"event": "answered", "fault": fault, "path": rest, "bytesSent": self.sent, "end": self.end})

    # --- plumbing ---

    def send(self, status, body, content_type="application/octet-stream", length=True, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.write(body)

    def write(self, data):
        self.wfile.write(data)
        self.wfile.flush()
        self.sent += len(data)

    def base(self):
        scheme = "https" if self.server.tls else "http"
        return f"{scheme}://127.0.0.1:{self.server.server_address[1]}/{self.fault}"

    def unknown(self):
        self.send(404, b"no such fault\n", "text/plain")

    def normal(self, icon=SMALL_ICON, banner="/banner.png"):
        if self.rest.startswith("/crosspromotion"):
            games = {"CrossPromotionGameDataList": [{
                "Pid": 3, "ImageURL": self.base() + "/icons/3.png",
                "RedirectURL": "https://play.google.com/store/apps/details?id=com.velmoragames.prismdrop"}]}
            self.send(200, json.dumps(games).encode(), "application/json")
        elif self.rest.startswith("/ad"):
            page = f'<a href="https://play.google.com/store"><img src="{self.base()}{banner}"></a>'
            self.send(200, page.encode(), "text/html")
        else:
            self.send(200, icon, "image/png")

    # --- the faults ---

    def fault_control(self):
        # Every line printed before this answer is out already: a reader that
        # waits for its own line has read them all.
        emit({"event": "control", "target": self.path})
        self.send(200, b"{}", "application/json")

    def fault_ok(self):
        self.normal()

    def fault_blackhole(self):
        self.end = "stopped"
        while not stopping.is_set():
            if self.connection_closed():
                self.end = "client left"
                return
            time.sleep(0.05)

    def fault_trickle(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", "1000")
        self.end_headers()
        for _ in range(1000):
            if stopping.wait(1.0):
                self.end = "stopped"
                return
            self.write(b" ")

    def fault_huge_body(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Connection", "close")
        self.end_headers()
        block = b"\x00" * 65536
        while self.sent < HUGE_BODY_BYTES:
            if stopping.is_set():
                self.end = "stopped"
                return
            self.write(block)

    def fault_redirect_file(self):
        self.send(302, b"", headers=[("Location", "file:///etc/passwd")])

    def fault_redirect_http(self):
        port = self.server.plain_port
        self.send(302, b"", headers=[("Location", f"http://127.0.0.1:{port}/ok{self.rest}")])

    def fault_deep_json(self):
        if self.rest.startswith("/ad"):
            self.send(200, b"<p>" + b"[" * DEEP_LEVELS + b"</p>", "text/html")
        else:
            self.send(200, DEEP_JSON, "application/json")

    def fault_huge_picture(self):
        if self.rest.startswith("/icons/3"):
            self.send(200, HUGE_PNG, "image/png")
        elif self.rest.startswith("/huge.svg"):
            self.send(200, HUGE_SVG, "image/svg+xml")
        elif self.rest.startswith("/huge.gif"):
            self.send(200, HUGE_GIF, "image/gif")
        else:
            self.normal(banner="/huge.svg")

    def connection_closed(self):
        try:
            self.connection.setblocking(False)
            try:
                data = self.connection.recv(1, socket.MSG_PEEK)
                return data == b""
            except (BlockingIOError, ssl.SSLWantReadError):
                return False
            finally:
                self.connection.setblocking(True)
        except OSError:
            return True


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, tls, plain_port=0):
        super().__init__(address, Handler)
        self.tls = tls
        self.plain_port = plain_port


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0, help="plain HTTP port; 0 takes a free one")
    parser.add_argument("--tls-port", type=int, default=0, help="the self-signed TLS port; 0 takes a free one")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--certificate", default=os.path.join(HERE, "self_signed.pem"),
                        help="key and certificate (PEM) of the TLS port")
    options = parser.parse_args(argv)

    plain = Server((options.host, options.port), tls=False)
    secure = Server((options.host, options.tls_port), tls=True, plain_port=plain.server_address[1])
    plain.plain_port = plain.server_address[1]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.certificate)
    secure.socket = context.wrap_socket(secure.socket, server_side=True, do_handshake_on_connect=False)

    def stop(*_):
        stopping.set()
        threading.Thread(target=plain.shutdown, daemon=True).start()
        threading.Thread(target=secure.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(f"listening on http://{options.host}:{plain.server_address[1]}", flush=True)
    emit({"event": "tls", "port": secure.server_address[1]})
    threads = [threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.1}) for s in (plain, secure)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return 0


if __name__ == "__main__":
    sys.exit(main())
