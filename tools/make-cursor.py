#!/usr/bin/python3
"""Writes the UI layer's cursor picture "assets/engine basics/cursor.png": a
white arrow with a black outline on a transparent 32 x 32 square, its tip at
the top-left pixel (the corner the layer puts on the mouse position).

The result is committed; run this again only to change it. Needs PIL
(python3-pil, so run it with Debian's /usr/bin/python3)."""

import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "engine basics", "cursor.png")

SIZE = 32
ARROW = [(0, 0), (0, 26), (7, 20), (12, 31), (17, 29), (12, 19), (21, 19)]


def main():
    image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.polygon(ARROW, fill=(255, 255, 255, 255), outline=(0, 0, 0, 255))
    image.save(OUT)


if __name__ == "__main__":
    main()
