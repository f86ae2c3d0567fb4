#!/usr/bin/python3
"""Writes the placeholder files under "assets/engine basics/" that assets
without a source fall back on: the Tessik image and its sampler definition,
the SCENE sound and the Open Sans font with its licence.

The results are committed; run this again only to change them. Needs PIL
(python3-pil, so run it with Debian's /usr/bin/python3), libsndfile and the
fonts-open-sans package."""

import json
import math
import os
import shutil

from PIL import Image, ImageDraw

from oggwriter import write_ogg

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "engine basics")

IMAGE_SIZE = 64
# Quadrant colours, top-left, top-right, bottom-left, bottom-right. Flat
# 32-pixel blocks keep the JPEG close to these values.
QUADRANTS = [(200, 40, 40), (40, 200, 40), (40, 40, 200), (230, 230, 230)]

SOUND_RATE = 44100
SOUND_SECONDS = 1.0

FONT_SOURCE = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"
LICENCE_SOURCE = "/usr/share/common-licenses/Apache-2.0"


def make_image():
    image = Image.new("RGB", (IMAGE_SIZE, IMAGE_SIZE))
    draw = ImageDraw.Draw(image)
    half = IMAGE_SIZE // 2
    corners = [(0, 0), (half, 0), (0, half), (half, half)]
    for (x, y), colour in zip(corners, QUADRANTS):
        draw.rectangle([x, y, x + half - 1, y + half - 1], fill=colour)
    # subsampling=0 keeps full colour resolution so block colours stay put.
    image.save(os.path.join(OUT, "img_tessik.jpg"), quality=95, subsampling=0)


def make_sampler_definition():
    definition = {"u": 0, "v": 0, "w": IMAGE_SIZE, "h": IMAGE_SIZE, "t": "img_tessik.jpg"}
    with open(os.path.join(OUT, "img_tessik.jpg.def"), "w") as out:
        json.dump(definition, out, indent=2)
        out.write("\n")




def make_sound():
    """A soft two-note chime with a fade, mono Ogg Vorbis."""
    frames = int(SOUND_RATE * SOUND_SECONDS)
    values = []
    for i in range(frames):
        t = i / SOUND_RATE
        envelope = min(1.0, t / 0.01) * (1.0 - t / SOUND_SECONDS)
        tone = 0.5 * math.sin(2 * math.pi * 440 * t) + 0.3 * math.sin(2 * math.pi * 660 * t)
        values.append(int(12000 * envelope * tone))
    write_ogg(os.path.join(OUT, "SCENE.ogg"), values, SOUND_RATE, 0.2)


def copy_font():
    shutil.copyfile(FONT_SOURCE, os.path.join(OUT, "OpenSans-Regular.ttf"))
    shutil.copyfile(LICENCE_SOURCE, os.path.join(OUT, "OpenSans-LICENSE.txt"))


def main():
    os.makedirs(OUT, exist_ok=True)
    make_image()
    make_sampler_definition()
    make_sound()
    copy_font()


if __name__ == "__main__":
    main()
