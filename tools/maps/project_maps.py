#!/usr/bin/env python3
"""Turns the plain pictures that make_maps.sh drew into the map files of the map window:
800 x 600 pixels, 8-bit palette BMP. The world picture is bent so that the world projection of
the map position conversion (radio/map.cc: 2.22 pixels per degree across from 168 degrees west,
latitudes through COORD_ADJ, 2.2 pixels per degree up, offset 204) lands on its places; the
Europe and Germany pictures are linear and only copied.

Usage: project_maps.py <folder of the plain pictures> <output folder>
"""
import struct
import sys

WIDTH, HEIGHT = 800, 600
# The colours make_maps.sh draws with; every pixel is taken to the nearest.
PALETTE = [(170, 210, 240), (230, 220, 170), (120, 90, 60), (40, 80, 140), (150, 150, 150),
           (255, 255, 255), (0, 0, 0)]
SEA, GRID = 0, 4


def read_bmp(path):
    """Rows top first, each a list of (r, g, b), of a 24-bit bottom-up BMP."""
    data = open(path, 'rb').read()
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    if bits != 24:
        raise SystemExit(f'{path}: {bits}-bit pictures are not handled')
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        at = offset + y * stride
        rows.append([(data[at + 3 * x + 2], data[at + 3 * x + 1], data[at + 3 * x])
                     for x in range(width)])
    if height > 0:
        rows.reverse()
    return rows


def nearest(rgb, cache={}):
    if rgb not in cache:
        cache[rgb] = min(range(len(PALETTE)),
                         key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], rgb)))
    return cache[rgb]


def write_bmp(path, rows):
    """An 8-bit palette BMP, bottom-up, of rows of palette indexes."""
    stride = (WIDTH + 3) & ~3
    pixels = b''.join(bytes(row) + b'\0' * (stride - WIDTH) for row in reversed(rows))
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 8, 0, len(pixels), 3780, 3780,
                       len(PALETTE), 0)
    with open(path, 'wb') as f:
        f.write(header + info + palette + pixels)


def coord_adj(p):
    """The latitude bent to the world picture, as radio/map.cc's COORD_ADJ."""
    steps = [(80, 20), (70, 15), (60, 10), (50, 2), (40, 0), (30, -2), (20, -3), (10, -4)]
    for edge, shift in steps:
        if p > edge:
            return p + shift
    for edge, shift in [(0, -5), (-20, -6), (-30, -7), (-40, -8), (-50, -9), (-60, -10),
                        (-70, -12), (-80, -14)]:
        if p >= edge:
            return p + shift
    return p - 16


# The latitude shown at bent value v; None beyond the poles. Inside a band of COORD_ADJ it is
# exact. No position lands in the gap between two bands, so a gap shows a short stretch of the
# latitudes around its edge, drawn out, rather than one row repeated into streaks.
LATITUDES = [i / 100 - 90 for i in range(18001)]
BENT = [coord_adj(p) for p in LATITUDES]


def unbend(v):
    if v < BENT[0] or v > BENT[-1]:
        return None
    lo, hi = 0, len(BENT) - 1
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if BENT[mid] <= v:
            lo = mid
        else:
            hi = mid - 1
    if lo + 1 == len(BENT) or BENT[lo + 1] - BENT[lo] < 0.5:
        return LATITUDES[lo]
    gap = BENT[lo + 1] - BENT[lo]
    return LATITUDES[lo] + ((v - BENT[lo]) / gap - 0.5) * gap / 2


def world_row_of(lat):
    """Pixel row (counted up) of a latitude, as the map position conversion places it."""
    return int((coord_adj(lat) + 90) * 2.2) - int(22 * 2.2) + 204


def world(plain):
    """The world picture from the plain one (800 wide from 168 W, 2.2 rows per degree), with a
    graticule every 30 degrees where the conversion puts it."""
    rows = []
    plain_height = len(plain)
    for row in range(HEIGHT):
        y = HEIGHT - 1 - row + 0.5  # pixels counted up from the bottom edge
        lat = unbend((y - 204 + 48) / 2.2 - 90)
        if lat is None:
            rows.append([SEA] * WIDTH)
            continue
        source = plain[min(plain_height - 1, max(0, int((90 - lat) * 2.2)))]
        rows.append([nearest(source[min(x, len(source) - 1)]) for x in range(WIDTH)])
    for lon in range(-150, 181, 30):
        x = int((lon + 168) * 2.22)
        for row in rows:
            row[x] = GRID
    for lat in (-60, -30, 0, 30, 60):
        rows[HEIGHT - 1 - world_row_of(lat)] = [GRID] * WIDTH
    return rows


def copied(plain):
    return [[nearest(plain[int(r * len(plain) / HEIGHT)][int(x * len(plain[0]) / WIDTH)])
             for x in range(WIDTH)] for r in range(HEIGHT)]


def main():
    source, out = sys.argv[1], sys.argv[2]
    write_bmp(f'{out}/worlddx.bmp', world(read_bmp(f'{source}/world_plain.bmp')))
    for name in ('eudx', 'dldx'):
        write_bmp(f'{out}/{name}.bmp', copied(read_bmp(f'{source}/{name}.bmp')))


if __name__ == '__main__':
    main()
