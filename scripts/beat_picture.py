#!/usr/bin/env python3
"""Draws a captured song against its beat: the sound's loudness curve, the
song's beats (bar lines darker) and a line where each circle reached the
arrival line, from a run's capture and trace. Python's standard library only.

  beat_picture.py CAPTURE.wav TRACE.jsonl OUT.png [--from S] [--seconds S]

Top: a mark per arrival, coloured by the circle's kind (coral HitLeft, cyan
HitRight, white HitAny, violet Avoid), dotted down through the curve; the
beats are thin lines, the bar lines bright and doubled, also as ticks under
the curve.

The trace's "arrival" lines give the song position of each arrival; its dump
lines (standard output of the same run, also accepted in TRACE) give the song's
tempo and where the capture's clock meets the song's ("songPosition" beside
"frame"). The picture's time axis is the song's.
"""
import argparse
import json
import struct
import wave
import zlib

WIDTH, HEIGHT = 1600, 420
MARGIN = 30
BACKGROUND = (18, 20, 34)
CURVE = (150, 160, 190)
BEAT = (78, 84, 120)
BAR = (205, 208, 240)
KINDS = {"HitLeft": (255, 112, 97), "HitRight": (46, 196, 230), "HitAny": (240, 240, 240), "Avoid": (150, 90, 200)}


def read_trace(path):
    arrivals, dumps = [], []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line.startswith("{"):
                continue
            record = json.loads(line)
            if record.get("trace") == "arrival" and record.get("songPosition") is not None:
                arrivals.append((record["songPosition"], record.get("kind", "HitAny"), record.get("time")))
            elif "songTempo" in record and record.get("songTempo"):
                dumps.append(record)
    return arrivals, dumps


def loudness(path, hop):
    with wave.open(path, "rb") as capture:
        rate, channels, width = capture.getframerate(), capture.getnchannels(), capture.getsampwidth()
        frames = capture.readframes(capture.getnframes())
    if width == 2:
        samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
        scale = 32768.0
    else:
        samples = struct.unpack("<%df" % (len(frames) // 4), frames)
        scale = 1.0
    step = int(rate * hop) * channels
    curve = []
    for start in range(0, len(samples) - step, step):
        block = samples[start:start + step]
        curve.append((sum(s * s for s in block) / len(block)) ** 0.5 / scale)
    return rate, curve


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("trace")
    parser.add_argument("out")
    parser.add_argument("--from", dest="start", type=float, default=4.0)
    parser.add_argument("--seconds", type=float, default=12.0)
    args = parser.parse_args()
    arrivals, dumps = read_trace(args.trace)
    if not dumps:
        raise SystemExit("no dump with a songTempo in " + args.trace)
    tempo = dumps[0]["songTempo"]
    # A headless capture holds one frame's sound (1/60 s) after the other; a
    # dump pairs a frame with the song's position.
    song_minus_time = dumps[0]["songPosition"] - dumps[0]["frame"] / 60.0
    hop = 0.005
    _, curve = loudness(args.capture, hop)
    peak = max(curve) or 1.0
    pixels = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]

    def x_of(song_seconds):
        return int(MARGIN + (song_seconds - args.start) / args.seconds * (WIDTH - 2 * MARGIN))

    def vline(x, colour, top, bottom):
        if MARGIN <= x < WIDTH - MARGIN:
            for y in range(top, bottom):
                pixels[y][x] = colour

    beat = 60.0 / tempo["bpm"]
    first = tempo["firstDownbeat"]
    n = int((args.start - first) / beat)
    while first + n * beat <= args.start + args.seconds:
        at = first + n * beat
        bar = n % 4 == 0
        for dx in ((0, 1) if bar else (0,)):
            vline(x_of(at) + dx, BAR if bar else BEAT, HEIGHT - MARGIN + (0 if bar else 8), HEIGHT - 4)
            vline(x_of(at) + dx, BAR if bar else BEAT, MARGIN + 44, HEIGHT - MARGIN)
        n += 1
    base = HEIGHT - MARGIN
    for x in range(MARGIN, WIDTH - MARGIN):
        song_seconds = args.start + (x - MARGIN) / (WIDTH - 2 * MARGIN) * args.seconds
        index = int((song_seconds - song_minus_time) / hop)
        if 0 <= index < len(curve):
            height = int(curve[index] / peak * (HEIGHT - 2 * MARGIN - 40))
            for y in range(base - height, base):
                pixels[y][x] = CURVE
    for position, kind, _ in arrivals:
        x = x_of(position)
        colour = KINDS.get(kind, (255, 255, 255))
        for dx in (-2, -1, 0, 1, 2):
            vline(x + dx, colour, MARGIN, MARGIN + 40)
        for y in range(MARGIN + 44, HEIGHT - MARGIN, 6):
            for dy in range(3):
                if MARGIN <= x < WIDTH - MARGIN:
                    pixels[y + dy][x] = colour
        vline(x, colour, MARGIN + 40, MARGIN + 44)
    png(args.out, pixels)


if __name__ == "__main__":
    main()
