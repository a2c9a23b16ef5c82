#!/usr/bin/env python3
"""Sets the two build times in a compiled HTML Help file to SOURCE_DATE_EPOCH.

The help compiler stores the time of day of the build, in milliseconds, in
the ITSF header (offset 0x10, big-endian) and in record 10 of the #SYSTEM
file (little-endian, stored uncompressed); nothing else in the file depends
on the clock. Without SOURCE_DATE_EPOCH in the environment the file stays as
it is.
    ChmTimes.py FILE.chm
"""
import os
import struct
import sys


def encint(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def system_file(data):
    """Offset of the #SYSTEM file, found in the first directory chunk."""
    directory, = struct.unpack_from("<Q", data, 0x48)
    content, = struct.unpack_from("<Q", data, 0x58)
    chunk_size, = struct.unpack_from("<I", data, directory + 0x10)
    chunk = data[directory + 0x54 : directory + 0x54 + chunk_size]
    if chunk[:4] != b"PMGL":
        raise ValueError("no listing chunk")
    free, = struct.unpack_from("<I", chunk, 4)
    pos = 0x14
    while pos < chunk_size - free:
        length, pos = encint(chunk, pos)
        name = chunk[pos : pos + length]
        pos += length
        section, pos = encint(chunk, pos)
        offset, pos = encint(chunk, pos)
        _, pos = encint(chunk, pos)
        if name == b"/#SYSTEM" and section == 0:
            return content + offset
    raise ValueError("no #SYSTEM file")


def main():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        return
    milliseconds = int(epoch) % 86400 * 1000
    with open(sys.argv[1], "r+b") as f:
        data = bytearray(f.read())
        if data[:4] != b"ITSF":
            raise SystemExit("not a compiled help file")
        struct.pack_into(">I", data, 0x10, milliseconds)
        pos = system_file(data) + 4  # after the version
        while True:
            code, length = struct.unpack_from("<HH", data, pos)
            if code == 10 and length == 4:
                struct.pack_into("<I", data, pos + 4, milliseconds)
                break
            pos += 4 + length
        f.seek(0)
        f.write(data)


if __name__ == "__main__":
    main()
