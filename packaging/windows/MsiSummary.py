#!/usr/bin/env python3
"""Gives an MSI package from wixl its package code and fixed times.

wixl writes a random package code and the build's time (created, last
saved) into the summary information stream. This sets the code given and
SOURCE_DATE_EPOCH for both times, in place: the values have fixed sizes.
The property set is found by its shape (the code as VT_LPSTR of 39 bytes,
then two VT_FILETIME values); anything but exactly one match is an error,
so a change of wixl cannot go unnoticed.
    MsiSummary.py PACKAGE.msi PACKAGE_CODE
"""
import os
import re
import struct
import sys

SHAPE = re.compile(
    rb"\x1e\x00\x00\x00\x27\x00\x00\x00\{[0-9A-F-]{36}\}\x00\x00"
    rb"\x40\x00\x00\x00(.{8})\x40\x00\x00\x00(.{8})",
    re.DOTALL,
)


def main():
    path, code = sys.argv[1], sys.argv[2].upper()
    if not re.fullmatch(r"[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}", code):
        raise SystemExit(f"not a GUID: {code}")
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    filetime = struct.pack("<Q", (epoch + 11644473600) * 10_000_000)
    with open(path, "r+b") as f:
        data = f.read()
        matches = list(SHAPE.finditer(data))
        if len(matches) != 1:
            raise SystemExit(f"{path}: {len(matches)} summary property sets found, expected 1")
        start = matches[0].start()
        patched = (
            b"\x1e\x00\x00\x00\x27\x00\x00\x00{" + code.encode() + b"}\x00\x00"
            + b"\x40\x00\x00\x00" + filetime + b"\x40\x00\x00\x00" + filetime
        )
        f.seek(start)
        f.write(patched)


if __name__ == "__main__":
    main()
