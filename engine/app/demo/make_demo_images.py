#!/usr/bin/env python3
"""Writes the demo scene's two pictures: a badge and a four-frame walking-dot sheet."""
import math
import struct
import zlib
from pathlib import Path


def png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def badge(x, y):
    cx, cy = x - 31.5, y - 31.5
    r = math.hypot(cx, cy)
    if r > 31:
        return (0, 0, 0, 0)
    if r > 27:
        return (240, 200, 60, 255)
    star = abs(math.sin(math.atan2(cy, cx) * 2.5)) * 10 + 8
    if r < star:
        return (250, 240, 200, 255)
    return (60 + x * 2, 40, 140 + y, 255)


def walker(x, y):
    frame, lx = divmod(x, 32)
    cx = lx - 15.5
    cy = y - 15.5 - abs(math.sin(frame * math.pi / 4)) * 6
    if math.hypot(cx, cy) < 10:
        return (80 + frame * 40, 220, 255 - frame * 40, 255)
    return (0, 0, 0, 0)


here = Path(__file__).parent
png(here / "badge.png", 64, 64, badge)
png(here / "walker.png", 128, 32, walker)
