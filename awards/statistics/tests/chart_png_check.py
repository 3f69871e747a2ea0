#!/usr/bin/python3
"""Reads the column chart the chart layer saved with another PNG decoder (Pillow) and finds the
first column blue and the second red at their centres: 12 columns on 680 x 400 pixels, each
2c wide in slots of 3c from x = c/2, c = (680 div 12) div 3, standing on the base line 20 px
above the bottom. Usage: chart_png_check.py FOLDER (holding qso-chart-columns.png)."""
import sys

from PIL import Image


def main():
    image = Image.open(sys.argv[1] + "/qso-chart-columns.png").convert("RGB")
    width, height = image.size
    assert (width, height) == (680, 400), image.size
    c = (width // 12) // 3
    base = height - 20  # the base line in rows counted from the top
    failures = []
    for i, want in ((0, (0, 0, 255)), (1, (255, 0, 0))):
        x = c // 2 + 3 * c * i + c  # the middle of column i
        y = base - 3  # just above the base line, inside even a short column
        got = image.getpixel((x, y))
        if got != want:
            failures.append(f"column {i + 1} at ({x}, {y}): {got}, want {want}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
