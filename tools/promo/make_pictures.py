#!/usr/bin/env python3
"""Draws the pictures of the local cross-promotion catalogue (assets/promo/pictures/*.png).

Each is a 512 x 384 scene of its game's colours: a sky gradient, a sun and rolling hills, with
nothing copied from anywhere. The pictures are kept in the repository, so a fresh clone's
catalogue is whole; run this (from anywhere) to draw them again after changing a look.
"""
import math
import pathlib
import struct
import zlib

WIDTH, HEIGHT = 512, 384

# file name: (sky top, sky bottom, sun, hills near, hills far, hill frequency)
PICTURES = {
    "lantern_drift": ((18, 22, 58), (214, 110, 72), (255, 214, 120), (40, 30, 60), (92, 52, 88), 1.6),
    "pebble_stack": ((120, 196, 230), (230, 244, 250), (255, 250, 210), (86, 150, 90), (150, 190, 120), 2.4),
    "comet_lanes": ((6, 8, 24), (40, 36, 110), (180, 220, 255), (20, 24, 48), (46, 60, 120), 3.1),
    "quintara": ((22, 24, 36), (60, 90, 120), (255, 150, 60), (30, 30, 40), (70, 110, 130), 2.0),
}


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(x, y, top, bottom, sun, near, far, frequency):
    u, v = x / (WIDTH - 1), y / (HEIGHT - 1)
    colour = mix(top, bottom, v)
    dx, dy = x - WIDTH * 0.7, y - HEIGHT * 0.38
    distance = math.hypot(dx, dy)
    if distance < 46:
        colour = sun
    elif distance < 80:
        colour = mix(sun, colour, (distance - 46) / 34)
    far_line = HEIGHT * (0.62 + 0.06 * math.sin(u * math.pi * frequency + 1.0))
    near_line = HEIGHT * (0.76 + 0.07 * math.sin(u * math.pi * frequency * 1.7 + 2.5))
    if y > near_line:
        colour = near
    elif y > far_line:
        colour = far
    return colour


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


FOLDER = pathlib.Path(__file__).resolve().parents[2] / "assets" / "promo" / "pictures"
FOLDER.mkdir(parents=True, exist_ok=True)
for name, look in PICTURES.items():
    rows = [[pixel(x, y, *look) for x in range(WIDTH)] for y in range(HEIGHT)]
    (FOLDER / f"{name}.png").write_bytes(png(rows))
