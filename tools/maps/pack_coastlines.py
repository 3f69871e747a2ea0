#!/usr/bin/env python3
"""Packs a land mask and shorelines into the map program's coastline file.

Usage: pack_coastlines.py <mask.raw> <shore.txt> <output>

mask.raw: 3600 x 1800 bytes, one per 0.1 degree cell, rows from north to south, cells from
180 W eastwards, 1 for land. shore.txt: GMT multi-segment text ("> ..." headers, then
"longitude latitude" lines).

The file, all numbers little-endian:
  "VMC1"                      magic
  u16 width, u16 height       cells of the mask (3600, 1800)
  per row, north first: u16 run count, then that many u16 run lengths, alternating water and
  land, starting with water (a row beginning with land starts with a run of 0)
  u32 line count
  per line: u16 point count, then per point i16 longitude and i16 latitude in hundredths of a
  degree
"""
import struct
import sys

WIDTH, HEIGHT = 3600, 1800


def runs(row):
    out, current, length = [], 0, 0
    for cell in row:
        land = 1 if cell else 0
        if land != current:
            out.append(length)
            current, length = land, 0
        length += 1
    out.append(length)
    return out


def lines(path):
    current = []
    with open(path) as f:
        for text in f:
            if text.startswith(">"):
                if len(current) > 1:
                    yield current
                current = []
                continue
            parts = text.split()
            if len(parts) >= 2:
                current.append((round(float(parts[0]) * 100), round(float(parts[1]) * 100)))
    if len(current) > 1:
        yield current


def main():
    mask_path, shore_path, out_path = sys.argv[1:4]
    mask = open(mask_path, "rb").read()
    if len(mask) != WIDTH * HEIGHT:
        sys.exit("mask has %d cells, expected %d" % (len(mask), WIDTH * HEIGHT))
    out = bytearray(b"VMC1")
    out += struct.pack("<HH", WIDTH, HEIGHT)
    for r in range(HEIGHT):
        row_runs = runs(mask[r * WIDTH:(r + 1) * WIDTH])
        out += struct.pack("<H", len(row_runs))
        out += struct.pack("<%dH" % len(row_runs), *row_runs)
    parts = [line[start:start + 65535] for line in lines(shore_path)
             for start in range(0, len(line), 65535)]
    out += struct.pack("<I", len(parts))
    for part in parts:
        out += struct.pack("<H", len(part))
        for lon, lat in part:
            out += struct.pack("<hh", lon, lat)
    with open(out_path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
