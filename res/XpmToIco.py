#!/usr/bin/env python3
"""Writes icon 128 (res/Icon128.xpm) as a Windows .ico file, for the Windows
program's resources:  XpmToIco.py ICON.xpm OUTPUT.ico

One 32 x 32 image, 32 bits per pixel with alpha, and the AND mask."""
import re
import struct
import sys


def read_xpm(path):
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, chars = (int(n) for n in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, value = line[:chars], line[chars:].split()[-1]
        palette[key] = None if value == "None" else tuple(
            int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + colours:1 + colours + height]
    return width, height, [[palette[row[x * chars:(x + 1) * chars]] for x in range(width)]
                           for row in rows]


def ico(width, height, pixels):
    colour = bytearray()
    for row in reversed(pixels):  # bottom-up
        for pixel in row:
            colour += bytes((pixel[2], pixel[1], pixel[0], 255)) if pixel else bytes(4)
    mask_stride = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", width, height, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + image


width, height, pixels = read_xpm(sys.argv[1])
with open(sys.argv[2], "wb") as out:
    out.write(ico(width, height, pixels))
