#!/usr/bin/env python3
"""Writes the media demo's spark texture and fountain emitter, and copies its tone and clip
from the test media (tools/make-test-media makes those)."""
import json
import math
import shutil
import struct
import zlib
from pathlib import Path

here = Path(__file__).resolve().parent
media = here.parents[2] / "tests" / "fixtures" / "media"


def png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def spark(x, y):
    # A soft white dot: the emitter's colours tint it.
    r = math.hypot(x - 15.5, y - 15.5) / 16
    a = max(0.0, 1 - r) ** 1.5
    return (255, 255, 255, int(round(a * 255)))


png(here / "spark.png", 32, 32, spark)
fountain = json.loads((media / "fountain.json").read_text())
fountain.update({"maxParticles": 120, "particleLifespan": 1.6, "speed": 120, "speedVariance": 30,
                 "angleVariance": 12, "gravityy": -140, "startParticleSize": 14, "finishParticleSize": 4})
(here / "fountain.json").write_text(json.dumps(fountain, indent=4) + "\n")
shutil.copyfile(media / "tone-200ms.ogg", here / "tone.ogg")
shutil.copyfile(media / "clip-420.ogv", here / "clip.ogv")
