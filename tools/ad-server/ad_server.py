#!/usr/bin/env python3
"""The studio's ad server in miniature, for testing a deployment of the game.

It answers the three things the game asks the studio's server for:

  GET /ad?d=...&p=u&size=320x50&type=0   the custom banner feed: decrypts the
      device description in `d`, prints it as a JSON line and answers the
      banner page the game's web view shows
  GET /crosspromotion?pid=N              the games to promote, from a catalogue
  GET /icons/<name>.png                  the banner picture and one icon per game

and it can misbehave on request, per endpoint, from the command line or at run
time through GET /control?endpoint=ad|crosspromotion|icon&mode=...: answer 204,
500, slowly, never, or with a broken body. A game must survive all of them.

Standard output is for whoever drives the server: the first line says where it
listens ("listening on http://127.0.0.1:PORT"), then one JSON object per line
for every request, every decrypted feed query and every mode change. Standard
error gets the human-readable complaints. Python standard library only.
"""

import argparse
import base64
import binascii
import html
import json
import re
import signal
import socket
import struct
import sys
import threading
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import rijndael  # noqa: E402  (beside this file, found through the line above)

HERE = Path(__file__).resolve().parent
DEFAULT_SETTINGS = HERE.parent.parent / "assets" / "settings.default.json"
DEFAULT_CATALOGUE = HERE / "catalogue.json"
DEFAULT_STORE_URL = "https://play.google.com/store/apps/developer?id=Velmora+Games"

ENDPOINTS = ("ad", "crosspromotion", "icon")
MODES = ("ok", "204", "500", "slow", "never", "broken")
QUERY_FIELDS = ("tindrelId", "productName", "ipv4", "model", "deviceId")
DEFAULT_SLOW_SECONDS = 3.0

BANNER_WIDTH, BANNER_HEIGHT = 320, 50
ICON_SIZE = 128
ICON_CACHE_ENTRIES = 256


class ConfigurationError(Exception):
    """A settings or catalogue file the server cannot start with."""


class BadFeedQuery(Exception):
    """A `d` that does not decrypt to the five fields of a feed query."""


# ---------------------------------------------------------------------------
# Feed query


class FeedCipher:
    """The key and initialisation vector shared with the game, from its settings."""

    def __init__(self, key_text, iv_base64):
        self.key = key_text.encode("utf-8")
        if len(self.key) != 32:
            raise ConfigurationError(f"feedAesKey is {len(self.key)} bytes in UTF-8, not 32")
        try:
            self.iv = base64.b64decode(iv_base64, validate=True)
        except (binascii.Error, ValueError) as error:
            raise ConfigurationError(f"feedAesIvBase64 is not Base64: {error}") from None
        if len(self.iv) != 32:
            raise ConfigurationError(f"feedAesIvBase64 decodes to {len(self.iv)} bytes, not 32")

    @classmethod
    def from_settings(cls, settings_path):
        values = {}
        # The game's defaults first, then the file's values over them, as the game reads it.
        for path in dict.fromkeys([DEFAULT_SETTINGS, Path(settings_path)]):
            if path == DEFAULT_SETTINGS and not path.exists():
                continue
            values.update(_read_json_object(path, "settings"))
        for key in ("feedAesKey", "feedAesIvBase64"):
            if not isinstance(values.get(key), str):
                raise ConfigurationError(f"{settings_path}: {key} must be a string")
        return cls(values["feedAesKey"], values["feedAesIvBase64"])

    def encrypt_query(self, fields):
        """The Base64 text the game puts (escaped) into `d`; for tests and tools."""
        plaintext = "|".join(fields).encode("utf-8")
        return base64.b64encode(rijndael.cbc_encrypt(self.key, self.iv, plaintext)).decode("ascii")

    def decrypt_query(self, d_value):
        """The five fields of an already URL-unescaped `d`; BadFeedQuery says why not."""
        try:
            ciphertext = base64.b64decode(d_value, validate=True)
        except (binascii.Error, ValueError):
            raise BadFeedQuery("d is not standard Base64 (was '+', '/' or '=' left unescaped?)") from None
        if not ciphertext:
            raise BadFeedQuery("d is empty")
        try:
            plaintext = rijndael.cbc_decrypt(self.key, self.iv, ciphertext)
        except ValueError as error:
            raise BadFeedQuery(f"d does not decrypt: {error}") from None
        try:
            text = rijndael.strip_zero_padding(plaintext).decode("utf-8")
        except UnicodeDecodeError:
            raise BadFeedQuery("d decrypts to bytes that are not UTF-8 text (wrong key or vector?)") from None
        fields = text.split("|")
        if len(fields) != len(QUERY_FIELDS):
            raise BadFeedQuery(f"d decrypts to {len(fields)} fields separated by '|', not {len(QUERY_FIELDS)}")
        return dict(zip(QUERY_FIELDS, fields))


def _read_json_object(path, what):
    try:
        value = json.loads(Path(path).read_text(encoding="utf-8"))
    except OSError as error:
        raise ConfigurationError(f"cannot read the {what} file {path}: {error.strerror}") from None
    except json.JSONDecodeError as error:
        raise ConfigurationError(f"the {what} file {path} is not JSON: {error}") from None
    if not isinstance(value, dict):
        raise ConfigurationError(f"the {what} file {path} does not hold a JSON object")
    return value


# ---------------------------------------------------------------------------
# Catalogue


def read_catalogue(path):
    """The games to promote: a list of {"Pid", "RedirectURL"[, "ImageURL"]}."""
    games = _read_json_object(path, "catalogue").get("CrossPromotionGameDataList")
    if not isinstance(games, list):
        raise ConfigurationError(f"{path}: CrossPromotionGameDataList must be a list")
    for game in games:
        if not isinstance(game, dict) or not isinstance(game.get("Pid"), int):
            raise ConfigurationError(f"{path}: every game needs an integer Pid")
    return games


def catalogue_answer(games, base_url):
    """The answer to /crosspromotion: ImageURL points back at this server unless the catalogue names one."""
    listed = []
    for game in games:
        listed.append({
            "Pid": game["Pid"],
            "ImageURL": game.get("ImageURL") or f"{base_url}/icons/{game['Pid']}.png",
            "RedirectURL": game.get("RedirectURL", ""),
        })
    return {"CrossPromotionGameDataList": listed}


# ---------------------------------------------------------------------------
# Pictures


def png_bytes(width, height, pixel):
    """An 8-bit RGB PNG; pixel(x, y) gives (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def _hue_colour(hue, lightness=1.0):
    """A saturated colour around the wheel, hue in [0, 1)."""
    sector = hue * 6.0
    x = 1.0 - abs(sector % 2.0 - 1.0)
    r, g, b = [(1, x, 0), (x, 1, 0), (0, 1, x), (0, x, 1), (x, 0, 1), (1, 0, x)][int(sector) % 6]
    return tuple(int(40 + 200 * c * lightness) for c in (r, g, b))


def icon_png(pid):
    """A game's icon: a background of its own hue with one to three discs, so neighbouring ids differ."""
    hue = (pid * 0.6180339887) % 1.0
    background = _hue_colour(hue, 0.55)
    disc = _hue_colour((hue + 0.5) % 1.0)
    discs = pid % 3 + 1
    radius = 0.8 * ICON_SIZE / (2 * discs + 2)
    centres = [((i + 1) * ICON_SIZE / (discs + 1), ICON_SIZE / 2) for i in range(discs)]

    def pixel(x, y):
        if min(x, y, ICON_SIZE - 1 - x, ICON_SIZE - 1 - y) < 6:
            return (250, 250, 250)
        for cx, cy in centres:
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
                return disc
        return background

    return png_bytes(ICON_SIZE, ICON_SIZE, pixel)


def banner_png():
    """The web banner: a diagonal stripe pattern in the game's two paddle colours."""
    left, right = (233, 79, 55), (57, 160, 237)

    def pixel(x, y):
        if y < 3 or y >= BANNER_HEIGHT - 3:
            return (250, 250, 250)
        return left if ((x + y) // 20) % 2 == 0 else right

    return png_bytes(BANNER_WIDTH, BANNER_HEIGHT, pixel)


def banner_page(store_url):
    link = html.escape(store_url, quote=True)
    return (
        "<!DOCTYPE html>\n"
        "<html><head><meta charset=\"utf-8\"><title>Velmora Games</title>"
        "<meta name=\"viewport\" content=\"width=320, initial-scale=1\">"
        "<style>body{margin:0;background:#111;color:#eee;font:12px sans-serif}</style></head>\n"
        f"<body><a href=\"{link}\"><img src=\"/icons/banner.png\" width=\"{BANNER_WIDTH}\" "
        f"height=\"{BANNER_HEIGHT}\" alt=\"More games from Velmora\"></a>\n"
        "<p>More games from Velmora: tap the banner.</p></body></html>\n"
    )


# Bodies for "broken": each looks like its endpoint's answer at a glance and fails when read.
BROKEN_PAGE = b"<html><body><a href=\"\x00\x7f<<img src=/icons/\xff\xfe"
BROKEN_PNG = b"this is not a PNG picture\n"


# ---------------------------------------------------------------------------
# Server


class Behaviour:
    """How each endpoint answers now; switched from any request thread."""

    def __init__(self, modes, slow_seconds):
        self._lock = threading.Lock()
        self._modes = {endpoint: (modes.get(endpoint, "ok"), slow_seconds) for endpoint in ENDPOINTS}

    def get(self, endpoint):
        with self._lock:
            return self._modes[endpoint]

    def set(self, endpoint, mode, seconds):
        with self._lock:
            self._modes[endpoint] = (mode, seconds)

    def snapshot(self):
        with self._lock:
            return {endpoint: {"mode": mode, "seconds": seconds} for endpoint, (mode, seconds) in self._modes.items()}


class Output:
    """One JSON object per line on standard output, whole lines even from many threads;
    complaints for people on standard error."""

    def __init__(self, stream, errors):
        self._stream = stream
        self._errors = errors
        self._lock = threading.Lock()

    def text(self, line):
        with self._lock:
            self._stream.write(line + "\n")
            self._stream.flush()

    def complain(self, line):
        with self._lock:
            self._errors.write(f"ad-server: {line}\n")
            self._errors.flush()

    def event(self, **fields):
        self.text(json.dumps(fields, ensure_ascii=False))


class AdServer(ThreadingHTTPServer):
    daemon_threads = True
    # A test that restarts the server on the same port must not wait for TIME_WAIT.
    allow_reuse_address = True

    def __init__(self, address, cipher, games, store_url, behaviour, output):
        super().__init__(address, AdRequestHandler)
        self.cipher = cipher
        self.games = games
        self.store_url = store_url
        self.behaviour = behaviour
        self.output = output
        self.stopping = threading.Event()
        self.banner = banner_png()
        self._icons = {}
        self._icons_lock = threading.Lock()

    @property
    def base_url(self):
        host, port = self.server_address[:2]
        return f"http://{host}:{port}"

    def icon(self, pid):
        with self._icons_lock:
            picture = self._icons.get(pid)
        if picture is None:
            picture = icon_png(pid)
            with self._icons_lock:
                # Anyone may ask for any id: keep only as many as a catalogue would list.
                if len(self._icons) < ICON_CACHE_ENTRIES:
                    self._icons[pid] = picture
        return picture


class AdRequestHandler(BaseHTTPRequestHandler):
    server_version = "VelmoraAdServer/1.0"

    def log_message(self, format, *args):  # noqa: A002  (the base class's name)
        pass  # every request is printed as a JSON line instead

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        # Form decoding, as a production server reads a query: an unescaped "+" turns into a space.
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        endpoint = self._endpoint(url.path)
        mode, seconds = self.server.behaviour.get(endpoint) if endpoint else ("ok", 0)
        self.server.output.event(event="request", method="GET", path=url.path, target=self.path, query=query,
                                 endpoint=endpoint, mode=mode)
        if url.path == "/control":
            return self._control(query)
        if endpoint is None:
            return self._send(404, "text/plain; charset=utf-8", b"not found\n")
        if endpoint == "ad":
            fields = self._feed_query(query)
            if fields is None:
                return None
        if not self._misbehave(mode, seconds):
            return None
        if endpoint == "ad":
            return self._ad(mode)
        if endpoint == "crosspromotion":
            return self._crosspromotion(mode)
        return self._icon(url.path, mode)

    @staticmethod
    def _endpoint(path):
        if path == "/ad":
            return "ad"
        if path == "/crosspromotion":
            return "crosspromotion"
        if path.startswith("/icons/"):
            return "icon"
        return None

    def _feed_query(self, query):
        if "d" not in query:
            return self._reject("/ad without d")
        try:
            fields = self.server.cipher.decrypt_query(query["d"])
        except BadFeedQuery as error:
            return self._reject(str(error))
        self.server.output.event(event="feedQuery", **fields)
        return fields

    def _reject(self, reason):
        self.server.output.complain(f"400 for {self.path}: {reason}")
        self._send(400, "text/plain; charset=utf-8", (reason + "\n").encode("utf-8"))
        return None

    def _misbehave(self, mode, seconds):
        """Answers for the modes that replace the answer; True when the real answer is still to be sent."""
        if mode == "204":
            self._send(204, None, b"")
            return False
        if mode == "500":
            self._send(500, "text/plain; charset=utf-8", b"the ad server failed, as asked\n")
            return False
        if mode == "never":
            self._hold_until_client_leaves()
            return False
        if mode == "slow":
            self.server.stopping.wait(seconds)
        return not self.server.stopping.is_set()

    def _hold_until_client_leaves(self):
        self.close_connection = True
        connection = self.connection
        connection.settimeout(0.2)
        while not self.server.stopping.is_set():
            try:
                if not connection.recv(4096):
                    return
            except socket.timeout:
                continue
            except OSError:
                return

    def _ad(self, mode):
        body = BROKEN_PAGE if mode == "broken" else banner_page(self.server.store_url).encode("utf-8")
        self._send(200, "text/html; charset=utf-8", body)

    def _crosspromotion(self, mode):
        text = json.dumps(catalogue_answer(self.server.games, self.server.base_url))
        if mode == "broken":
            text = text[:len(text) // 2]
        self._send(200, "application/json; charset=utf-8", text.encode("utf-8"))

    def _icon(self, path, mode):
        name = path[len("/icons/"):]
        if name == "banner.png":
            picture = self.server.banner
        elif re.fullmatch(r"-?[0-9]{1,10}\.png", name):
            picture = self.server.icon(int(name[:-len(".png")]))
        else:
            return self._send(404, "text/plain; charset=utf-8", b"no such icon\n")
        self._send(200, "image/png", BROKEN_PNG if mode == "broken" else picture)
        return None

    def _control(self, query):
        endpoint, mode = query.get("endpoint"), query.get("mode")
        if endpoint is None and mode is None:
            return self._send_json(200, self.server.behaviour.snapshot())
        if endpoint not in ENDPOINTS:
            return self._send_json(400, {"error": f"endpoint must be one of {', '.join(ENDPOINTS)}"})
        if mode not in MODES:
            return self._send_json(400, {"error": f"mode must be one of {', '.join(MODES)}"})
        seconds = _non_negative_seconds(query.get("seconds", DEFAULT_SLOW_SECONDS))
        if seconds is None:
            return self._send_json(400, {"error": "seconds must be a number of seconds, 0 or more"})
        self.server.behaviour.set(endpoint, mode, seconds)
        self.server.output.event(event="control", endpoint=endpoint, mode=mode, seconds=seconds)
        return self._send_json(200, {"endpoint": endpoint, "mode": mode, "seconds": seconds})

    def _send_json(self, status, value):
        self._send(status, "application/json; charset=utf-8", json.dumps(value).encode("utf-8"))

    def _send(self, status, content_type, body):
        try:
            self.send_response(status)
            if content_type:
                self.send_header("Content-Type", content_type)
            if status != 204:
                self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            if body:
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up first; nothing to tell it


# ---------------------------------------------------------------------------
# Command line


def _mode(text):
    if text not in MODES:
        raise argparse.ArgumentTypeError(f"'{text}' is not one of {', '.join(MODES)}")
    return text


def _non_negative_seconds(text):
    """A number of seconds, 0 or more (not NaN), or None."""
    try:
        value = float(text)
    except ValueError:
        return None
    return value if value >= 0 else None


def _seconds(text):
    value = _non_negative_seconds(text)
    if value is None:
        raise argparse.ArgumentTypeError(f"'{text}' is not a number of seconds, 0 or more")
    return value


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        description="The studio's ad server for testing a deployment: custom banner feed, cross-promotion, icons.")
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1; 0.0.0.0 lets a phone on the network in)")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default 0: any free port)")
    parser.add_argument("--settings", default=str(DEFAULT_SETTINGS),
                        help="the game's settings file with feedAesKey and feedAesIvBase64 "
                             "(default: assets/settings.default.json)")
    parser.add_argument("--catalogue", default=str(DEFAULT_CATALOGUE),
                        help="the games /crosspromotion lists (default: catalogue.json beside this program)")
    parser.add_argument("--store-url", default=DEFAULT_STORE_URL, help="where the web banner's link goes")
    for endpoint in ENDPOINTS:
        parser.add_argument(f"--{endpoint}-mode", type=_mode, default="ok", metavar="MODE",
                            help=f"how /{'icons/' if endpoint == 'icon' else endpoint} answers: {', '.join(MODES)}")
    parser.add_argument("--slow-seconds", type=_seconds, default=DEFAULT_SLOW_SECONDS,
                        help=f"how long a slow answer waits (default {DEFAULT_SLOW_SECONDS:g})")
    return parser.parse_args(argv)


def make_server(arguments, output):
    cipher = FeedCipher.from_settings(arguments.settings)
    games = read_catalogue(arguments.catalogue)
    modes = {endpoint: getattr(arguments, f"{endpoint}_mode") for endpoint in ENDPOINTS}
    behaviour = Behaviour(modes, arguments.slow_seconds)
    return AdServer((arguments.host, arguments.port), cipher, games, arguments.store_url, behaviour, output)


def main(argv=None):
    arguments = parse_arguments(sys.argv[1:] if argv is None else argv)
    output = Output(sys.stdout, sys.stderr)
    try:
        server = make_server(arguments, output)
    except ConfigurationError as error:
        output.complain(str(error))
        return 2
    except OSError as error:
        output.complain(f"cannot listen on {arguments.host}:{arguments.port}: {error.strerror}")
        return 2

    stop = threading.Event()
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(signal_number, lambda *_: stop.set())

    serving = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True)
    serving.start()
    output.text(f"listening on {server.base_url}")
    # A short wait in a loop keeps the main thread ready for the signal handlers.
    while not stop.wait(0.5):
        pass
    server.stopping.set()  # releases the answers held back by "slow" and "never"
    server.shutdown()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
