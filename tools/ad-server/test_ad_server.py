"""The ad server as the game and a test see it: over HTTP on a loopback port."""

import base64
import http.client
import html.parser
import io
import json
import os
import re
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import unittest
import zlib
from pathlib import Path

import ad_server
import rijndael

HERE = Path(__file__).resolve().parent
DEFAULT_KEY = "Qx4TnPw9LcHe2VkRj7MdYs3FuBg8Nz6A"
DEFAULT_IV = "pK2rV8mQ4tLw7hNc1yBe6uDj3oXa9fGs5iZq0nTbH4c="
OTHER_KEY = "Zr8LmQ2wXc5Vb7Nk3Jh6Gf9Dd4Ss1Aa0"
FIELDS = ["417", "chroma catch", "10.0.0.2", "Pixel 7 Pro", "5f2c1e0a-99b4"]


def encrypted(query, key=DEFAULT_KEY, iv=DEFAULT_IV):
    ciphertext = rijndael.cbc_encrypt(key.encode(), base64.b64decode(iv), query.encode("utf-8"))
    return base64.b64encode(ciphertext).decode()


def escaped(base64_text, upper=False):
    """The game's escaping of `d`: only "+", "/" and "=" occur, as %2b, %2f and %3d."""
    table = {"+": "%2b", "/": "%2f", "=": "%3d"}
    text = "".join(table.get(c, c) for c in base64_text)
    return re.sub(r"%[0-9a-f]{2}", lambda m: m.group(0).upper(), text) if upper else text


def feed_target(query, key=DEFAULT_KEY):
    return f"/ad?d={escaped(encrypted(query, key))}&p=u&size=320x50&type=0"


def png_size_and_pixels(data):
    """Width, height and raw scanlines of an 8-bit RGB PNG; fails the test on a broken one."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    position, chunks = 8, {}
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        (crc,) = struct.unpack(">I", data[position + 8 + length:position + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError(f"bad CRC in {kind}")
        chunks.setdefault(kind, b"")
        chunks[kind] += body
        position += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if (depth, colour) != (8, 2):
        raise ValueError("not 8-bit RGB")
    pixels = zlib.decompress(chunks[b"IDAT"])
    if len(pixels) != height * (1 + 3 * width) or b"IEND" not in chunks:
        raise ValueError("pixel data does not fill the picture")
    return width, height, pixels


class BannerPage(html.parser.HTMLParser):
    """The links and the pictures inside them."""

    def __init__(self):
        super().__init__()
        self.links, self.pictures_in_links, self._open_link = [], [], None

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "a":
            self._open_link = attributes.get("href")
            self.links.append(self._open_link)
        elif tag == "img" and self._open_link is not None:
            self.pictures_in_links.append(attributes)

    def handle_endtag(self, tag):
        if tag == "a":
            self._open_link = None


class ServerTestCase(unittest.TestCase):
    """Runs a server in this process for one test, its outputs kept in memory."""

    def start(self, *argv):
        self.out, self.err = io.StringIO(), io.StringIO()
        output = ad_server.Output(self.out, self.err)
        self.server = ad_server.make_server(ad_server.parse_arguments(list(argv)), output)
        thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        thread.start()

        def stop():
            self.server.stopping.set()
            self.server.shutdown()
            self.server.server_close()
            thread.join()
        self.addCleanup(stop)
        return self.server

    def get(self, target, timeout=30):
        connection = http.client.HTTPConnection(*self.server.server_address[:2], timeout=timeout)
        try:
            connection.request("GET", target)
            response = connection.getresponse()
            return response.status, response.read(), response.getheader("Content-Type")
        finally:
            connection.close()

    def events(self, kind):
        lines = [json.loads(line) for line in self.out.getvalue().splitlines()]
        return [line for line in lines if line["event"] == kind]

    def write_file(self, name, text):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = Path(folder.name) / name
        path.write_text(text, encoding="utf-8")
        return str(path)


class FeedTest(ServerTestCase):
    def test_decrypts_the_escaped_query_into_its_five_fields(self):
        self.start()
        queries = [FIELDS, ["0", "chroma catch", "", "Pixel", "ab"], ["9", "chroma catch", "1.2.3.4", "T\u00e9l", "\u00e9"]]
        for upper in (False, True):
            for fields in queries:
                with self.subTest(fields=fields, upper=upper):
                    target = f"/ad?d={escaped(encrypted('|'.join(fields)), upper)}&p=u&size=320x50&type=0"
                    status, _, content_type = self.get(target)
                    self.assertEqual(status, 200)
                    self.assertTrue(content_type.startswith("text/html"))
                    printed = self.events("feedQuery")[-1]
                    self.assertEqual([printed[name] for name in ad_server.QUERY_FIELDS], fields)

    def test_the_page_links_the_store_around_the_banner_picture(self):
        store = "https://play.google.com/store/apps/details?id=com.velmoragames.prismdrop&utm_campaign=banner"
        self.start("--store-url", store)
        status, body, _ = self.get(feed_target("|".join(FIELDS)))
        self.assertEqual(status, 200)
        page = BannerPage()
        page.feed(body.decode("utf-8"))
        self.assertEqual(page.links, [store])
        self.assertEqual(len(page.pictures_in_links), 1)
        picture = page.pictures_in_links[0]
        self.assertEqual((picture["src"], picture["width"], picture["height"]), ("/icons/banner.png", "320", "50"))

    def test_a_d_that_does_not_decrypt_gets_400_and_a_line_on_standard_error(self):
        self.start()
        good = encrypted("|".join(FIELDS))
        cases = [
            ("no d", "/ad?p=u&size=320x50&type=0", "without d"),
            ("empty d", "/ad?d=&p=u", "d is empty"),
            ("unescaped Base64", f"/ad?d={good}&p=u", "not standard Base64"),
            ("not Base64", "/ad?d=%21%21%21%21&p=u", "not standard Base64"),
            ("half a block", f"/ad?d={escaped(base64.b64encode(bytes(16)).decode())}&p=u", "not a multiple of 32"),
            ("four fields", feed_target("0|chroma catch|10.0.0.2|Pixel"), "4 fields"),
            ("six fields", feed_target("0|chroma|catch|10.0.0.2|Pixel|ab"), "6 fields"),
            ("another key", feed_target("|".join(FIELDS), key=OTHER_KEY), "d "),
        ]
        for name, target, reason in cases:
            with self.subTest(name):
                errors_before = self.err.getvalue()
                status, body, _ = self.get(target)
                self.assertEqual(status, 400)
                complaint = self.err.getvalue()[len(errors_before):]
                self.assertRegex(complaint, r"^ad-server: 400 for /ad\?")
                self.assertIn(reason, complaint)
                self.assertIn(reason, body.decode())
        self.assertEqual(self.events("feedQuery"), [])


class CrossPromotionTest(ServerTestCase):
    def test_lists_every_catalogue_game_with_its_icon_on_this_server(self):
        catalogue = {"CrossPromotionGameDataList": [
            {"Pid": 7, "RedirectURL": "https://store.test/seven?a=1&utm_campaign=x"},
            {"Pid": 3, "RedirectURL": "https://store.test/three"},
            {"Pid": 7, "RedirectURL": "https://store.test/seven-again"},
            {"Pid": 12, "RedirectURL": "https://store.test/twelve", "ImageURL": "https://cdn.test/12.png"},
        ]}
        self.start("--catalogue", self.write_file("catalogue.json", json.dumps(catalogue)))
        # The asking game's own id stays in: removing it is the game's part.
        status, body, content_type = self.get("/crosspromotion?pid=3")
        self.assertEqual(status, 200)
        self.assertTrue(content_type.startswith("application/json"))
        base = self.server.base_url
        self.assertEqual(json.loads(body), {"CrossPromotionGameDataList": [
            {"Pid": 7, "ImageURL": f"{base}/icons/7.png", "RedirectURL": "https://store.test/seven?a=1&utm_campaign=x"},
            {"Pid": 3, "ImageURL": f"{base}/icons/3.png", "RedirectURL": "https://store.test/three"},
            {"Pid": 7, "ImageURL": f"{base}/icons/7.png", "RedirectURL": "https://store.test/seven-again"},
            {"Pid": 12, "ImageURL": "https://cdn.test/12.png", "RedirectURL": "https://store.test/twelve"},
        ]})
        self.assertEqual(self.events("request")[-1]["query"], {"pid": "3"})

    def test_the_default_catalogue_points_at_icons_that_load(self):
        self.start()
        _, body, _ = self.get("/crosspromotion?pid=0")
        games = json.loads(body)["CrossPromotionGameDataList"]
        self.assertGreaterEqual(len(games), 2)
        for game in games:
            with self.subTest(game["Pid"]):
                path = game["ImageURL"][len(self.server.base_url):]
                status, picture, _ = self.get(path)
                self.assertEqual(status, 200)
                png_size_and_pixels(picture)


class IconTest(ServerTestCase):
    def test_every_id_has_its_own_picture_and_the_banner_is_320_by_50(self):
        self.start()
        pictures = {}
        for pid in range(1, 9):
            status, picture, content_type = self.get(f"/icons/{pid}.png")
            self.assertEqual((status, content_type), (200, "image/png"))
            width, height, pixels = png_size_and_pixels(picture)
            self.assertEqual((width, height), (ad_server.ICON_SIZE, ad_server.ICON_SIZE))
            pictures[pid] = pixels
        self.assertEqual(len(set(pictures.values())), len(pictures))
        status, banner, _ = self.get("/icons/banner.png")
        self.assertEqual(png_size_and_pixels(banner)[:2], (320, 50))

    def test_a_name_that_is_no_icon_gets_404(self):
        self.start()
        for target in ("/icons/seven.png", "/icons/7.gif", "/icons/--7.png", "/icons/7.png.png", "/icons/",
                       "/icons/../ad_server.py", "/favicon.ico"):
            with self.subTest(target):
                self.assertEqual(self.get(target)[0], 404)


def broken_page(body):
    return b"\x00" in body and b"</html>" not in body


def broken_json(body):
    try:
        json.loads(body)
    except ValueError:
        return True
    return False


def broken_png(body):
    try:
        png_size_and_pixels(body)
    except (ValueError, struct.error, KeyError, zlib.error):
        return True
    return False


ENDPOINT_TARGETS = {
    "ad": lambda: feed_target("|".join(FIELDS)),
    "crosspromotion": lambda: "/crosspromotion?pid=0",
    "icon": lambda: "/icons/3.png",
}
BROKEN_CHECKS = {"ad": broken_page, "crosspromotion": broken_json, "icon": broken_png}


class ModeTest(ServerTestCase):
    def test_each_endpoint_fails_as_its_command_line_asks_and_the_others_do_not(self):
        for endpoint in ad_server.ENDPOINTS:
            for mode, expected_status in (("204", 204), ("500", 500), ("broken", 200)):
                with self.subTest(endpoint=endpoint, mode=mode):
                    self.start(f"--{endpoint}-mode", mode)
                    status, body, _ = self.get(ENDPOINT_TARGETS[endpoint]())
                    self.assertEqual(status, expected_status)
                    if mode == "204":
                        self.assertEqual(body, b"")
                    if mode == "broken":
                        self.assertTrue(BROKEN_CHECKS[endpoint](body), body[:80])
                    for other in ad_server.ENDPOINTS:
                        if other != endpoint:
                            other_status, other_body, _ = self.get(ENDPOINT_TARGETS[other]())
                            self.assertEqual(other_status, 200)
                            self.assertFalse(BROKEN_CHECKS[other](other_body))
                    self.doCleanups()

    def test_a_slow_answer_is_the_normal_answer_late(self):
        self.start("--crosspromotion-mode", "slow", "--slow-seconds", "0.2")
        status, body, _ = self.get("/crosspromotion?pid=0")
        self.assertEqual(status, 200)
        self.assertFalse(broken_json(body))

    def test_never_holds_the_connection_without_holding_up_others(self):
        self.start("--icon-mode", "never")
        held = socket.create_connection(self.server.server_address[:2])
        self.addCleanup(held.close)
        held.sendall(b"GET /icons/3.png HTTP/1.0\r\n\r\n")
        # Another request is answered while the first one waits.
        self.assertEqual(self.get("/crosspromotion?pid=0")[0], 200)
        held.settimeout(0.5)
        with self.assertRaises(socket.timeout):
            held.recv(1)

    def test_the_feed_query_is_read_before_the_mode_answers(self):
        self.start("--ad-mode", "500")
        self.assertEqual(self.get(feed_target("|".join(FIELDS)))[0], 500)
        self.assertEqual(self.events("feedQuery")[-1]["deviceId"], FIELDS[4])
        # A d that does not decrypt is the client's fault whatever the mode.
        self.assertEqual(self.get("/ad?d=AAAA&p=u")[0], 400)


class ControlTest(ServerTestCase):
    def test_switches_an_endpoint_mid_run_and_back(self):
        self.start()
        self.assertEqual(self.get("/crosspromotion?pid=0")[0], 200)
        status, body, _ = self.get("/control?endpoint=crosspromotion&mode=500")
        self.assertEqual((status, json.loads(body)["mode"]), (200, "500"))
        self.assertEqual(self.get("/crosspromotion?pid=0")[0], 500)
        self.assertEqual(self.get("/icons/3.png")[0], 200)
        self.get("/control?endpoint=crosspromotion&mode=ok")
        self.assertEqual(self.get("/crosspromotion?pid=0")[0], 200)
        self.assertEqual([(e["endpoint"], e["mode"]) for e in self.events("control")],
                         [("crosspromotion", "500"), ("crosspromotion", "ok")])

    def test_a_control_it_cannot_follow_is_refused_and_changes_nothing(self):
        self.start()
        for query in ("endpoint=banner&mode=500", "endpoint=ad&mode=sometimes", "endpoint=ad&mode=slow&seconds=-1",
                      "endpoint=ad&mode=slow&seconds=soon", "mode=500"):
            with self.subTest(query):
                status, body, _ = self.get(f"/control?{query}")
                self.assertEqual(status, 400)
                self.assertIn("error", json.loads(body))
        _, state, _ = self.get("/control")
        self.assertEqual({endpoint: value["mode"] for endpoint, value in json.loads(state).items()},
                         {"ad": "ok", "crosspromotion": "ok", "icon": "ok"})


class SettingsTest(unittest.TestCase):
    def settings_file(self, text):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = Path(folder.name) / "settings.json"
        path.write_text(text, encoding="utf-8")
        return path

    def test_reads_the_key_and_vector_over_the_games_defaults(self):
        cases = [
            ("other keys only", {"androidTindrelId": 5}, DEFAULT_KEY),
            ("a key of its own", {"feedAesKey": OTHER_KEY}, OTHER_KEY),
        ]
        for name, values, key in cases:
            with self.subTest(name):
                cipher = ad_server.FeedCipher.from_settings(self.settings_file(json.dumps(values)))
                query = "|".join(FIELDS)
                self.assertEqual(cipher.decrypt_query(encrypted(query, key)), dict(zip(ad_server.QUERY_FIELDS, FIELDS)))

    def test_a_file_it_cannot_use_is_a_clear_error(self):
        cases = [
            ("short key", json.dumps({"feedAesKey": "short"}), "feedAesKey is 5 bytes"),
            ("key of the wrong kind", json.dumps({"feedAesKey": 12}), "feedAesKey must be a string"),
            ("vector not Base64", json.dumps({"feedAesIvBase64": "not base64!"}), "feedAesIvBase64 is not Base64"),
            ("short vector", json.dumps({"feedAesIvBase64": "AAAA"}), "decodes to 3 bytes"),
            ("not JSON", "{feedAesKey", "is not JSON"),
            ("not an object", "[]", "does not hold a JSON object"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(ad_server.ConfigurationError, message):
                    ad_server.FeedCipher.from_settings(self.settings_file(text))
        with self.assertRaisesRegex(ad_server.ConfigurationError, "cannot read"):
            ad_server.FeedCipher.from_settings("/nonexistent/settings.json")


class ProcessTest(unittest.TestCase):
    """The program itself, as a studio or the C++ fixture starts it."""

    def run_server(self, *argv):
        process = subprocess.Popen([sys.executable, str(HERE / "ad_server.py"), *argv], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        self.addCleanup(process.wait)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        self.addCleanup(process.stdout.close)
        self.addCleanup(process.stderr.close)
        return process

    def test_says_its_port_first_and_leaves_cleanly_on_a_signal_even_with_a_connection_held(self):
        for signal_number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal.Signals(signal_number).name):
                process = self.run_server("--port", "0", "--ad-mode", "never")
                first = process.stdout.readline()
                match = re.fullmatch(r"listening on http://127\.0\.0\.1:(\d+)\n", first)
                self.assertIsNotNone(match, first)
                held = socket.create_connection(("127.0.0.1", int(match.group(1))))
                self.addCleanup(held.close)
                held.sendall(f"GET {feed_target('|'.join(FIELDS))} HTTP/1.0\r\n\r\n".encode())
                self.assertEqual(json.loads(process.stdout.readline())["path"], "/ad")
                self.assertEqual(json.loads(process.stdout.readline())["event"], "feedQuery")
                os.kill(process.pid, signal_number)
                self.assertEqual(process.wait(timeout=30), 0)

    def test_a_settings_file_it_cannot_use_stops_it_with_a_message(self):
        process = self.run_server("--settings", "/nonexistent/settings.json")
        self.assertEqual(process.wait(timeout=30), 2)
        self.assertIn("cannot read the settings file", process.stderr.read())
        self.assertEqual(process.stdout.read(), "")


if __name__ == "__main__":
    unittest.main()
