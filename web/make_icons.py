#!/usr/bin/env python3
"""Draws the page's icons: a stack of golden rings on the game's sky blue.

usage: make_icons.py OUTPUT_DIR   (writes icon-192.png and icon-512.png)
"""
import math
import struct
import sys
import zlib

SKY = (92, 170, 235)
RING = (255, 196, 40)
RING_DARK = (214, 140, 20)


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x / size, y / size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                  + chunk(b"IEND", b""))


def icon(u, v):
    # Three flattened rings stacked up the middle, the top one the brightest. Everything stays
    # inside the middle 80%, so a round mask of the home screen cuts nothing off.
    for i, cy in enumerate((0.66, 0.5, 0.34)):
        dx = (u - 0.5) / 0.3
        dy = (v - cy) / 0.11
        r = math.hypot(dx, dy)
        if 0.62 <= r <= 1.0:
            shade = RING if dy < 0.25 or i == 2 else RING_DARK
            return shade
    return SKY


def main():
    out = sys.argv[1]
    for size in (192, 512):
        png(f"{out}/icon-{size}.png", size, icon)


if __name__ == "__main__":
    main()
