#!/usr/bin/env python3
"""The program's icon: a coin and two exchange arrows. One description of the
design, in the units of the 32 x 32 pixel picture (res/Icon128.xpm), gives
the scalable SVG and the pictures of other sizes; 32 x 32 is the pixel
picture itself, drawn by hand for that size.

  IconArt.py svg OUT.svg
  IconArt.py png XPM SIZE OUT.png
  IconArt.py ico XPM OUT.ico        (16, 32, 48 and 256 pixels)
  IconArt.py header XPM OUT.h SIZE...  (pixels as C++ data)
"""
import re
import struct
import sys
import zlib

DARK, GOLD, YELLOW, LIGHT = "#202020", "#A07000", "#F0C000", "#FFE680"
BLUE, SKY = "#1050C0", "#60A0F0"

# Painted in this order, each over the ones before.
SHAPES = [
    ("circle", DARK, (16, 16, 14)),
    ("circle", GOLD, (16, 16, 13.1)),
    ("circle", LIGHT, (15.4, 15.4, 11)),
    ("circle", YELLOW, (17.2, 17.2, 9.3)),
    # The upper arrow points right, the lower one left; each has a lighter
    # shadow under its shaft.
    ("rect", SKY, (8, 12, 20.5, 13)),
    ("rect", BLUE, (8, 10, 20.5, 12)),
    ("polygon", BLUE, ((20, 6.5), (25, 11), (20, 15.5))),
    ("rect", SKY, (12.5, 21, 25, 22)),
    ("rect", BLUE, (12.5, 19, 25, 21)),
    ("polygon", BLUE, ((12.5, 15.5), (7, 20), (12.5, 24.5))),
]


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def inside(kind, geometry, x, y):
    if kind == "circle":
        cx, cy, r = geometry
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "rect":
        left, top, right, bottom = geometry
        return left <= x < right and top <= y < bottom
    points = geometry  # a convex polygon: inside is on the same side of every edge
    sides = {(x2 - x1) * (y - y1) - (y2 - y1) * (x - x1) >= 0
             for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1])}
    return len(sides) == 1


def bounds(kind, geometry):
    if kind == "circle":
        cx, cy, r = geometry
        return cx - r, cy - r, cx + r, cy + r
    if kind == "rect":
        return geometry
    xs, ys = [p[0] for p in geometry], [p[1] for p in geometry]
    return min(xs), min(ys), max(xs), max(ys)


def render(size):
    """Rows of (r, g, b, a), anti-aliased by 4 x 4 samples per pixel."""
    samples = 4
    scale = 32 / size
    shapes = [(kind, rgb(colour), geometry, bounds(kind, geometry))
              for kind, colour, geometry in reversed(SHAPES)]
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0]
            hits = 0
            for sy in range(samples):
                y = (py + (sy + 0.5) / samples) * scale
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    for kind, colour, geometry, (l, t, r, b) in shapes:
                        if l <= x <= r and t <= y <= b and inside(kind, geometry, x, y):
                            total = [a + c for a, c in zip(total, colour)]
                            hits += 1
                            break
            n = samples * samples
            row.append(tuple(round(c / hits) for c in total) + (round(255 * hits / n),)
                       if hits else (0, 0, 0, 0))
        rows.append(row)
    return rows


def read_xpm(path):
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, chars = (int(n) for n in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, value = line[:chars], line[chars:].split()[-1]
        palette[key] = (0, 0, 0, 0) if value == "None" else rgb(value) + (255,)
    rows = strings[1 + colours:1 + colours + height]
    return [[palette[row[x * chars:(x + 1) * chars]] for x in range(width)] for row in rows]


def picture(xpm, size):
    return read_xpm(xpm) if size == 32 else render(size)


def png(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp_image(rows):
    """An icon image as Windows keeps it: bottom-up BGRA and the AND mask."""
    size = len(rows)
    colour = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + bytes(mask)


def ico(xpm):
    # The largest as PNG, as Windows keeps 256-pixel icons; the rest as bitmaps.
    images = [(size, png(render(size)) if size == 256 else bmp_image(picture(xpm, size)))
              for size in (16, 32, 48, 256)]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data),
                                 offset)
        offset += len(data)
    return directory + b"".join(data for _, data in images)


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
             'viewBox="0 0 32 32">']
    for kind, colour, geometry in SHAPES:
        if kind == "circle":
            parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (geometry + (colour,)))
        elif kind == "rect":
            left, top, right, bottom = geometry
            parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                         % (left, top, right - left, bottom - top, colour))
        else:
            points = " ".join("%g,%g" % p for p in geometry)
            parts.append('<polygon points="%s" fill="%s"/>' % (points, colour))
    return "\n".join(parts + ["</svg>", ""]).encode("ascii")


def header(xpm, sizes):
    """Pixels as 0xAARRGGBB words, row by row: shown without any decoding."""
    lines = ["// Generated by res/IconArt.py: the icon's pictures as pixels.",
             "#pragma once", "", '#include "framework/Resources.h"', "", "#include <cstdint>", ""]
    table = []
    for size in sizes:
        words = ("0x%02X%02X%02X%02Xu" % (a, r, g, b)
                 for row in picture(xpm, size) for (r, g, b, a) in row)
        name = "kIconPixels%d" % size
        lines.append("inline constexpr std::uint32_t %s[] = {%s};" % (name, ",".join(words)))
        table.append("    {%d, %s}," % (size, name))
    lines += ["", "inline constexpr IconPicture kIconPictures[] = {"] + table + ["};", ""]
    return "\n".join(lines).encode("ascii")


def main(argv):
    command = argv[1]
    if command == "svg":
        output, data = argv[2], svg()
    elif command == "png":
        output, data = argv[4], png(picture(argv[2], int(argv[3])))
    elif command == "ico":
        output, data = argv[3], ico(argv[2])
    elif command == "header":
        output, data = argv[3], header(argv[2], [int(s) for s in argv[4:]])
    else:
        sys.exit(__doc__)
    with open(output, "wb") as out:
        out.write(data)


main(sys.argv)
