#!/usr/bin/python3
"""Draws resources/velmarbg.bmp, the picture the QSL image viewer shows while no card is found:
a blank card on a blue ground with the word QSL and radio waves. Needs python3-pil and the
DejaVu fonts (fonts-dejavu-core). Usage: draw_velmarbg.py [output]"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 480, 300
FONTS = "/usr/share/fonts/truetype/dejavu/"


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "velmarbg.bmp")
    img = Image.new("RGB", (WIDTH, HEIGHT))
    draw = ImageDraw.Draw(img)
    for y in range(HEIGHT):  # ground: dark to light blue from top to bottom
        t = y / (HEIGHT - 1)
        draw.line([(0, y), (WIDTH, y)], fill=(int(30 + 60 * t), int(70 + 80 * t), int(130 + 90 * t)))
    card = (60, 45, WIDTH - 60, HEIGHT - 45)
    draw.rounded_rectangle([c + 6 for c in card], 14, fill=(20, 40, 80))  # shadow
    draw.rounded_rectangle(card, 14, fill=(250, 248, 240), outline=(180, 170, 150), width=2)
    big = ImageFont.truetype(FONTS + "DejaVuSans-Bold.ttf", 72)
    small = ImageFont.truetype(FONTS + "DejaVuSans.ttf", 16)
    draw.text((WIDTH // 2 - 20, 130), "QSL", font=big, fill=(40, 70, 130), anchor="mm")
    cx, cy = WIDTH // 2 + 85, 130  # waves leaving the word
    for r in (12, 24, 36):
        draw.arc([cx - r, cy - r, cx + r, cy + r], 300, 60, fill=(200, 60, 50), width=4)
    draw.line([(110, 185), (WIDTH - 110, 185)], fill=(200, 60, 50), width=2)
    draw.text((WIDTH // 2, 212), "no card picture", font=small, fill=(110, 110, 110), anchor="mm")
    img.convert("P", palette=Image.ADAPTIVE, colors=128).save(out, "BMP")


if __name__ == "__main__":
    main()
