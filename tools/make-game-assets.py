#!/usr/bin/python3
"""Writes Ombrel's own assets: "assets/scenario.json" and every file it names
under "assets/textures/" and "assets/audio/".

- dude.png: the runner's sprite sheet, 4 frames of 16 x 16 per row and one row
  per level (1 at the top to 11 at the bottom); frame 0 of a row doubles as
  the standing pose.
- flag.png: the goal's four-frame wave, 16 x 16 each.
- buttons.png: the X and Z keys, up and down, 16 x 16 each, stored upside
  down because plain sprites take a cell's lower edge as their top.
- ground.png: one 200 x 200 tile of the ground. The ground's shader tiles it
  every 200 scene units, mirrored in x, with the ground line (y = 0) at the
  tile's first row: the rows below the top show the soil, the last rows show
  what stands on the ground behind the runner.
- intro.png, end.png: the full-screen overlay during and after the run.
- bgm.ogg: an eight-second loop of soft arpeggiated chords.

The results are committed; run this again only to change them. Needs PIL
(python3-pil, so run it with Debian's /usr/bin/python3), libsndfile and the
fonts-open-sans package."""

import colorsys
import json
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from oggwriter import write_ogg

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
TEXTURES = os.path.join(ASSETS, "textures")
AUDIO = os.path.join(ASSETS, "audio")
FONT = "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf"
FONT_REGULAR = "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf"

CELL = 16
LEVELS = 11
RUN_FRAMES = 4


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3]) + (255,)


def level_colour(level):
    """Shirt colour: a cool blue at level 1 warming through violet and rose to
    gold at level 11."""
    t = (level - 1) / (LEVELS - 1)
    hue = (0.60 + 0.55 * t) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.70, 0.95)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


# Leg and arm poses per frame: (front foot x, front foot lift, back foot x,
# back foot lift, front hand x offset, back hand x offset, body bob).
POSES = [
    (8, 0, 7, 0, 0, 0, 0),
    (11, 0, 4, 1, 2, -2, 1),
    (9, 2, 7, 0, 1, -1, 0),
    (5, 1, 11, 0, -2, 2, 1),
]


def draw_dude(cell, frame, level):
    """One 16 x 16 runner facing right, feet on the cell's last row."""
    px = cell.load()
    shirt = level_colour(level)
    skin = (246, 200, 160, 255)
    hair = (70, 45, 30, 255)
    pants = (50, 60, 90, 255)
    shoe = (30, 30, 36, 255)
    outline = (25, 22, 30, 255)
    fx, flift, bx, blift, fhand, bhand, bob = POSES[frame]
    lift = 2 if level >= 10 else 0
    top = 1 + bob - lift

    def put(x, y, colour):
        if 0 <= x < CELL and 0 <= y < CELL:
            px[x, y] = colour

    def leg(foot_x, foot_lift, colour):
        hip_x, hip_y = 7, top + 10
        foot_y = 14 - foot_lift - lift
        steps = max(1, foot_y - hip_y)
        for i in range(steps + 1):
            x = round(hip_x + (foot_x - hip_x) * i / steps)
            put(x, hip_y + i, colour)
            put(x + 1, hip_y + i, colour)
        put(foot_x, foot_y + 1, shoe)
        put(foot_x + 1, foot_y + 1, shoe)
        put(foot_x + 2, foot_y + 1, shoe)

    # Back limbs first, darker, so the front ones overlap them.
    leg(bx, blift, shade(pants, 0.7))
    for i in range(3):
        put(6 + bhand * i // 2, top + 6 + i, shade(skin, 0.75))
    # Torso.
    for y in range(top + 5, top + 10):
        for x in range(5, 10):
            put(x, y, shirt)
    for y in range(top + 5, top + 10):
        put(5, y, shade(shirt, 0.75))
    put(9, top + 5, shade(shirt, 1.2))
    # Head with hair and an eye looking ahead.
    for y in range(top, top + 5):
        for x in range(5, 11):
            put(x, y, skin)
    for x in range(5, 11):
        put(x, top, hair)
    for y in range(top, top + 3):
        put(5, y, hair)
    put(6, top + 1, hair)
    put(9, top + 2, outline)
    put(10, top + 3, shade(skin, 0.85))
    leg(fx, flift, pants)
    for i in range(3):
        put(8 + fhand * i // 2, top + 6 + i, skin)
    if level >= 10:
        add_glow(cell, (255, 236, 140))


def add_glow(cell, colour):
    """A one-pixel halo around the figure's outline."""
    px = cell.load()
    solid = {(x, y) for x in range(CELL) for y in range(CELL) if px[x, y][3] == 255}
    for x, y in solid:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < CELL and 0 <= ny < CELL and (nx, ny) not in solid:
                px[nx, ny] = colour + (150,)


def make_dude():
    sheet = Image.new("RGBA", (CELL * RUN_FRAMES, CELL * LEVELS), (0, 0, 0, 0))
    for level in range(1, LEVELS + 1):
        for frame in range(RUN_FRAMES):
            cell = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
            draw_dude(cell, frame, level)
            sheet.paste(cell, (frame * CELL, (level - 1) * CELL))
    sheet.save(os.path.join(TEXTURES, "dude.png"))


def make_flag():
    sheet = Image.new("RGBA", (CELL * 4, CELL), (0, 0, 0, 0))
    red = (222, 52, 60, 255)
    gold = (255, 214, 80, 255)
    for frame in range(4):
        cell = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
        px = cell.load()
        for y in range(1, CELL):
            px[2, y] = (120, 96, 70, 255)
            px[3, y] = (90, 70, 52, 255)
        px[2, 0] = gold
        px[3, 0] = gold
        for x in range(1, 6):
            px[x, 15] = (90, 90, 96, 255)
        for x in range(4, 15):
            wave = round(1.2 * math.sin((x - 4) * 0.8 - frame * math.pi / 2) * (x - 3) / 11)
            for y in range(2, 9):
                yy = y + wave
                light = 1.0 + 0.18 * math.cos((x - 4) * 0.8 - frame * math.pi / 2)
                colour = shade(red, light)
                if 4 <= y <= 6 and 7 <= x <= 10 and abs(y - 5) + abs(x - 8.5) <= 2:
                    colour = gold
                px[x, yy] = colour
        sheet.paste(cell, (frame * CELL, 0))
    sheet.save(os.path.join(TEXTURES, "flag.png"))


GLYPHS = {
    "X": ["1...1", ".1.1.", "..1..", ".1.1.", "1...1"],
    "Z": ["11111", "...1.", "..1..", ".1...", "11111"],
}


def draw_key(letter, down):
    cell = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    draw = ImageDraw.Draw(cell)
    depth = 1 if down else 3
    face = (255, 196, 64, 255) if down else (245, 245, 250, 255)
    side = (176, 120, 30, 255) if down else (150, 156, 176, 255)
    ink = (40, 36, 50, 255)
    top = 13 - depth - 10
    draw.rounded_rectangle([1, top + 2, 14, 14], radius=2, fill=side, outline=ink)
    draw.rounded_rectangle([1, top, 14, top + 11], radius=2, fill=face, outline=ink)
    for y, row in enumerate(GLYPHS[letter]):
        for x, bit in enumerate(row):
            if bit == "1":
                cell.putpixel((5 + x, top + 3 + y), ink)
    # Plain sprites show a cell upside down.
    return cell.transpose(Image.FLIP_TOP_BOTTOM)


def make_buttons():
    sheet = Image.new("RGBA", (CELL * 4, CELL), (0, 0, 0, 0))
    for index, (letter, down) in enumerate([("X", False), ("X", True), ("Z", False), ("Z", True)]):
        sheet.paste(draw_key(letter, down), (index * CELL, 0))
    sheet.save(os.path.join(TEXTURES, "buttons.png"))


def make_ground():
    """Drawn upright with world y = 0 at row 0 (soil below) and the rows from
    the bottom up standing above the ground line, then mirrored in x."""
    size = 200
    rng = random.Random(7)
    tile = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    px = tile.load()
    soil = (140, 98, 62)
    grass = (92, 176, 72)
    # Soil: rows 0 to 99 (the depth below the ground line).
    for y in range(0, 100):
        for x in range(size):
            depth = y / 100
            base = shade(soil, 1.0 - 0.35 * depth)
            noise = rng.uniform(0.92, 1.06)
            px[x, y] = shade(base, noise)
    for _ in range(90):
        cx, cy, r = rng.randrange(size), rng.randrange(8, 96), rng.choice([1, 1, 2, 2, 3])
        stone = shade((150, 140, 130), rng.uniform(0.8, 1.1))
        for dy in range(-r, r + 1):
            for dx in range(-r - 1, r + 2):
                if (dx / (r + 1)) ** 2 + (dy / r if r else 0) ** 2 <= 1.0:
                    px[(cx + dx) % size, min(99, max(0, cy + dy))] = stone
    # Grass edge hanging into the soil.
    for x in range(size):
        hang = 3 + int(2 * math.sin(x * 0.35)) + rng.randrange(0, 2)
        for y in range(0, hang):
            px[x, y] = shade(grass, 1.0 - 0.08 * y)
        px[x, hang] = shade(soil, 0.7)
    # Above the ground line: rows 199 (just above) up to 100 (100 units up).
    sky_rows = range(100, size)
    for y in sky_rows:
        for x in range(size):
            px[x, y] = (0, 0, 0, 0)

    def height_at(x, amplitude, period, phase, base):
        return base + amplitude * math.sin(2 * math.pi * x / period + phase)

    # Far hills, near hills, then grass tufts and flowers on the ground line.
    layers = [
        ((150, 196, 150), lambda x: height_at(x, 6, 200, 0.3, 26) + 3 * math.sin(2 * math.pi * x / 50)),
        ((108, 168, 96), lambda x: height_at(x, 4, 100, 1.7, 14) + 2 * math.sin(2 * math.pi * x / 40 + 1)),
    ]
    for colour, height in layers:
        for x in range(size):
            h = int(height(x))
            for up in range(0, h):
                y = size - 1 - up
                px[x, y] = shade(colour, 0.9 + 0.1 * up / max(1, h)) if up < h - 1 else shade(colour, 1.12)
    for x in range(size):
        tuft = rng.choice([0, 1, 1, 2, 3])
        for up in range(tuft):
            px[x, size - 1 - up] = shade(grass, 1.05 - 0.05 * up)
    for _ in range(14):
        x = rng.randrange(2, size - 2)
        stem = rng.randrange(3, 6)
        for up in range(stem):
            px[x, size - 1 - up] = shade(grass, 0.8)
        petal = rng.choice([(255, 240, 120), (255, 160, 190), (250, 250, 255)])
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            px[x + dx, size - 1 - stem - dy] = petal + (255,)
        px[x, size - 1 - stem] = (240, 170, 40, 255)
    tile.transpose(Image.FLIP_LEFT_RIGHT).save(os.path.join(TEXTURES, "ground.png"))


OVERLAY_SIZE = (1280, 720)
INK = (34, 40, 74, 255)
PAPER = (255, 255, 255, 255)


def outlined_text(draw, centre, text, font, fill, stroke):
    draw.text(centre, text, font=font, fill=fill, anchor="mm", stroke_width=stroke, stroke_fill=PAPER)


def make_intro():
    image = Image.new("RGBA", OVERLAY_SIZE, (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    # A soft band behind the title.
    band = Image.new("RGBA", OVERLAY_SIZE, (0, 0, 0, 0))
    ImageDraw.Draw(band).rounded_rectangle([270, 40, 1010, 235], radius=40, fill=(255, 255, 255, 120))
    image.alpha_composite(band.filter(ImageFilter.GaussianBlur(6)))
    outlined_text(draw, (640, 115), "OMBREL", ImageFont.truetype(FONT, 120), INK, 6)
    outlined_text(draw, (640, 200), "hold X to run to the flag   \u00b7   Z ends the run",
                  ImageFont.truetype(FONT_REGULAR, 30), INK, 3)
    image.save(os.path.join(TEXTURES, "intro.png"), optimize=True)


def make_end():
    image = Image.new("RGBA", OVERLAY_SIZE, (48, 24, 72, 80))
    draw = ImageDraw.Draw(image)
    glow = Image.new("RGBA", OVERLAY_SIZE, (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse([300, 60, 980, 360], fill=(255, 226, 140, 120))
    image.alpha_composite(glow.filter(ImageFilter.GaussianBlur(40)))
    outlined_text(draw, (640, 170), "THE END", ImageFont.truetype(FONT, 140), (70, 40, 110, 255), 7)
    outlined_text(draw, (640, 285), "X  run again        Z  quit", ImageFont.truetype(FONT_REGULAR, 40), INK, 4)
    image.save(os.path.join(TEXTURES, "end.png"), optimize=True)


def write_definition(name, u, v, w, h, image):
    with open(os.path.join(TEXTURES, name), "w") as out:
        json.dump({"u": u, "v": v, "w": w, "h": h, "t": image}, out, indent=2)
        out.write("\n")


RATE = 44100
BEAT = 0.5


def note_frequency(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def make_music():
    """C - G - Am - F, two bars of arpeggio each over a soft bass, eight
    seconds; every note dies away before the loop point so the loop is
    seamless."""
    chords = [(60, 64, 67, 72), (59, 62, 67, 71), (57, 60, 64, 69), (57, 60, 65, 69)]
    basses = [36, 43, 45, 41]
    seconds = len(chords) * 4 * BEAT
    frames = int(RATE * seconds)
    mix = [0.0] * frames

    def add_note(start, length, frequency, volume, decay, bright):
        first = int(start * RATE)
        count = min(int(length * RATE), frames - first)
        for i in range(count):
            t = i / RATE
            env = min(1.0, t / 0.008) * math.exp(-t * decay) * min(1.0, (count - i) / (0.02 * RATE))
            phase = 2 * math.pi * frequency * t
            tone = math.sin(phase) + bright * math.sin(2 * phase) + 0.5 * bright * math.sin(3 * phase)
            mix[first + i] += volume * env * tone

    order = [0, 1, 2, 3, 2, 1, 3, 2]
    for c, chord in enumerate(chords):
        start = c * 4 * BEAT
        add_note(start, 4 * BEAT - 0.05, note_frequency(basses[c]), 0.22, 0.9, 0.15)
        add_note(start + 2 * BEAT, 2 * BEAT - 0.05, note_frequency(basses[c] + 12), 0.10, 1.5, 0.1)
        for step, index in enumerate(order):
            add_note(start + step * BEAT / 2, 0.6, note_frequency(chord[index] + 12), 0.13, 4.0, 0.3)
    peak = max(abs(v) for v in mix)
    write_ogg(os.path.join(AUDIO, "bgm.ogg"), [int(v / peak * 14000) for v in mix], RATE, 0.3)


def make_scenario():
    assets = [
        {"id": "DUDE-ANIMATION", "type": "texture", "src": "dude.png"},
        {"id": "DUDE", "type": "textureSampler", "src": "dude.def"},
        {"id": "GROUND", "type": "textureSampler", "src": "ground.def"},
        {"id": "FLAG", "type": "texture", "src": "flag.png"},
        {"id": "BUTTONS", "type": "texture", "src": "buttons.png"},
        {"id": "BUTTON-BASE", "type": "textureSampler", "src": "button-base.def"},
        {"id": "INTRO", "type": "texture", "src": "intro.png"},
        {"id": "END", "type": "texture", "src": "end.png"},
        {"id": "BGM", "type": "audio", "src": "bgm.ogg"},
    ]
    with open(os.path.join(ASSETS, "scenario.json"), "w") as out:
        json.dump({"characters": [], "conversations": [], "assets": assets}, out, indent=2)
        out.write("\n")


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    os.makedirs(AUDIO, exist_ok=True)
    make_dude()
    make_flag()
    make_buttons()
    make_ground()
    make_intro()
    make_end()
    # The runner's body is one 16 x 16 cell.
    write_definition("dude.def", 0, 0, 16, 16, "dude.png")
    # The ground strip is wider than any window's view (in scene units, one
    # per pixel) and one tile high: 100 below the ground line and 100 above
    # it. The view reaches a third of its height below the camera, 72 units
    # in a 3840 x 2160 window, so the soil fills the bottom of any window up
    # to that size.
    write_definition("ground.def", 0, 0, 640, 200, "ground.png")
    # A key cell over the sheet's width: a quarter-size quad, which the
    # scene's scale of 32 makes 8 UI units.
    write_definition("button-base.def", 0, 0, 16, 16, "buttons.png")
    make_music()
    make_scenario()


if __name__ == "__main__":
    main()
