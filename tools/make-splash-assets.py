#!/usr/bin/python3
"""Writes the splash scenes' logos under "assets/engine basics/":

- "Quarnel2_logo.obj" with "Quarnel2_logo-tex.png": the engine's logo, a
  bevelled plate that faces the engine splash camera squarely (turned a little
  so one edge shows) with the emblem and name on its front;
- "tarnwick-logo-body.obj", "tarnwick-logo-emblem.obj" with
  "tarnwick-logo-tex.png": the maker's logo, a bevelled name plate and a
  faceted flame crystal above it that catches the scene's light.

Each texture holds the front picture of its plate on top and a strip of
colour swatches below it, which the edges and the crystal sample. Pictures
are drawn at twice their size and scaled down, which smooths their edges.

The results are committed; run this again only to change them. Needs PIL
(python3-pil, so run it with Debian's /usr/bin/python3) and fonts-open-sans
(only to draw the lettering into the pictures)."""

import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "engine basics")
FONT_DIR = "/usr/share/fonts/truetype/open-sans"
SUPERSAMPLE = 2


# --- small vector helpers -------------------------------------------------

def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def mul(a, s):
    return tuple(x * s for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    length = math.sqrt(dot(a, a))
    return mul(a, 1.0 / length)


def rotate_about(v, axis, degrees):
    """Rodrigues' rotation of v about a unit axis."""
    angle = math.radians(degrees)
    c, s = math.cos(angle), math.sin(angle)
    return add(add(mul(v, c), mul(cross(axis, v), s)), mul(axis, dot(axis, v) * (1 - c)))


# --- meshes ---------------------------------------------------------------

class Mesh:
    """Flat-shaded triangles: every face gets its own normal."""

    def __init__(self):
        self.triangles = []  # ((p, uv) x 3, normal)

    def polygon(self, corners, uvs):
        """A convex polygon, corners counter-clockwise seen from its front."""
        normal = normalize(cross(sub(corners[1], corners[0]), sub(corners[2], corners[0])))
        for i in range(1, len(corners) - 1):
            self.triangles.append((((corners[0], uvs[0]), (corners[i], uvs[i]), (corners[i + 1], uvs[i + 1])), normal))

    def transformed(self, origin, right, up, out):
        """Plate coordinates (x right, y up, z out of the front) into model space."""
        mesh = Mesh()
        for corners, normal in self.triangles:
            moved = tuple((add(origin, add(add(mul(right, p[0]), mul(up, p[1])), mul(out, p[2]))), uv) for p, uv in corners)
            turned = add(add(mul(right, normal[0]), mul(up, normal[1])), mul(out, normal[2]))
            mesh.triangles.append((moved, turned))
        return mesh

    def write_obj(self, path, name):
        positions, uvs, normals = {}, {}, {}
        faces = []

        def number(table, value):
            key = tuple(round(x, 6) for x in value)
            if key not in table:
                table[key] = len(table) + 1
            return table[key]

        for corners, normal in self.triangles:
            n = number(normals, normal)
            faces.append([(number(positions, p), number(uvs, uv), n) for p, uv in corners])
        with open(path, "w") as out:
            out.write("# %s, written by tools/make-splash-assets.py\n" % name)
            out.write("o %s\n" % name)
            for p in positions:
                out.write("v %.6f %.6f %.6f\n" % p)
            for uv in uvs:
                out.write("vt %.6f %.6f\n" % uv)
            for n in normals:
                out.write("vn %.6f %.6f %.6f\n" % n)
            for face in faces:
                out.write("f " + " ".join("%d/%d/%d" % corner for corner in face) + "\n")


class Atlas:
    """Maps pixel positions of a picture to OBJ texture coordinates (OBJ's
    v runs upwards from the picture's bottom row)."""

    def __init__(self, width, height):
        self.width, self.height = width, height

    def uv(self, x, y):
        return (x / self.width, 1.0 - y / self.height)


def bevelled_plate(half_width, half_height, half_depth, bevel, atlas, front_box, edge_texel):
    """A plate whose front picture covers front face and bevel alike: the
    outer rim of front_box (x0, y0, x1, y1 in pixels) lands on the bevel,
    so a picture drawn with a rim of the bevel's width shows it there."""
    mesh = Mesh()
    x0, y0, x1, y1 = front_box
    rim_x = bevel / (2 * half_width) * (x1 - x0)
    rim_y = bevel / (2 * half_height) * (y1 - y0)
    w, h, d, b = half_width, half_height, half_depth, bevel

    outer = [(-w, -h, d - b), (w, -h, d - b), (w, h, d - b), (-w, h, d - b)]
    inner = [(-w + b, -h + b, d), (w - b, -h + b, d), (w - b, h - b, d), (-w + b, h - b, d)]
    outer_uv = [atlas.uv(x0, y1), atlas.uv(x1, y1), atlas.uv(x1, y0), atlas.uv(x0, y0)]
    inner_uv = [atlas.uv(x0 + rim_x, y1 - rim_y), atlas.uv(x1 - rim_x, y1 - rim_y),
                atlas.uv(x1 - rim_x, y0 + rim_y), atlas.uv(x0 + rim_x, y0 + rim_y)]
    mesh.polygon(inner, inner_uv)
    for i in range(4):
        j = (i + 1) % 4
        mesh.polygon([outer[i], outer[j], inner[j], inner[i]], [outer_uv[i], outer_uv[j], inner_uv[j], inner_uv[i]])

    edge = atlas.uv(*edge_texel)
    back = [(-w, -h, -d), (w, -h, -d), (w, h, -d), (-w, h, -d)]
    for i in range(4):
        j = (i + 1) % 4
        mesh.polygon([back[i], back[j], outer[j], outer[i]], [edge] * 4)
    mesh.polygon(list(reversed(back)), [edge] * 4)
    return mesh


def flame_outline(count):
    """A teardrop that leans into a flicker at its tip, counter-clockwise,
    spanning y from -1 to 1."""
    points = []
    for i in range(count):
        t = 2 * math.pi * i / count
        y = math.cos(t)
        x = 0.62 * math.sin(t) * math.sin(t / 2) ** 1.4
        x += 0.12 * ((y + 1) / 2) ** 3
        points.append((x, y))
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))
    return points if area > 0 else points[::-1]


def flame_crystal(size, depth, atlas, gradient_row, gradient_span, edge_texel):
    """A faceted crystal on the flame outline: each outline edge rises to a
    ridge point in front (and one behind), so every facet meets the light at
    its own angle. Facets take their colour from a gradient strip by height:
    hot white at the tip, deep red at the base."""
    mesh = Mesh()
    outline = [(x * size, y * size) for x, y in flame_outline(16)]
    apex_front = (0.02 * size, -0.25 * size, depth)
    apex_back = (0.02 * size, -0.25 * size, -depth * 0.6)
    rim = 0.08 * depth
    g0, g1 = gradient_span

    def colour(y):
        share = (y / size + 1) / 2
        return atlas.uv(g0 + (g1 - g0) * share, gradient_row)

    edge = atlas.uv(*edge_texel)
    count = len(outline)
    for i in range(count):
        a = outline[i]
        b = outline[(i + 1) % count]
        front_a, front_b = (a[0], a[1], rim), (b[0], b[1], rim)
        back_a, back_b = (a[0], a[1], -rim), (b[0], b[1], -rim)
        mesh.polygon([front_a, front_b, apex_front], [colour(a[1]), colour(b[1]), colour(apex_front[1])])
        mesh.polygon([back_b, back_a, apex_back], [edge] * 3)
        mesh.polygon([back_a, back_b, front_b, front_a], [colour(a[1]), colour(b[1]), colour(b[1]), colour(a[1])])
    return mesh


# --- pictures -------------------------------------------------------------

def font(name, size):
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size * SUPERSAMPLE)


def vertical_gradient(size, top, bottom):
    width, height = size
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    for y in range(height):
        share = y / max(height - 1, 1)
        draw.line([(0, y), (width, y)], fill=tuple(int(a + (b - a) * share) for a, b in zip(top, bottom)))
    return image


def horizontal_gradient(size, stops):
    width, height = size
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    for x in range(width):
        share = x / max(width - 1, 1) * (len(stops) - 1)
        k = min(int(share), len(stops) - 2)
        f = share - k
        fill = tuple(int(a + (b - a) * f) for a, b in zip(stops[k], stops[k + 1]))
        draw.line([(x, 0), (x, height)], fill=fill)
    return image


def glow(layer, radius, strength):
    """A soft halo of the layer's light pixels."""
    halo = layer.filter(ImageFilter.GaussianBlur(radius * SUPERSAMPLE))
    return halo.point(lambda v: min(255, int(v * strength)))


def framed_plate(size, rim, rim_top, rim_bottom, face_top, face_bottom):
    """A plate picture: a bevel rim of the given width (lit from above,
    shaded below) around a face with a vertical gradient."""
    width, height = size
    image = vertical_gradient(size, rim_top, rim_bottom)
    face = vertical_gradient((width - 2 * rim, height - 2 * rim), face_top, face_bottom)
    image.paste(face, (rim, rim))
    draw = ImageDraw.Draw(image)
    # A thin highlight where bevel meets face.
    draw.rectangle([rim, rim, width - rim - 1, height - rim - 1], outline=rim_top, width=SUPERSAMPLE)
    return image


def text_width(draw, text, face, spacing):
    return sum(draw.textlength(ch, font=face) for ch in text) + spacing * (len(text) - 1)


def draw_spaced(draw, position, text, face, fill, spacing):
    x, y = position
    for ch in text:
        draw.text((x, y), ch, font=face, fill=fill)
        x += draw.textlength(ch, font=face) + spacing


def finish(image, path):
    width, height = image.size
    image = image.resize((width // SUPERSAMPLE, height // SUPERSAMPLE), Image.LANCZOS)
    image.save(path, optimize=True)


# --- the engine's logo ----------------------------------------------------

# Plate size in model units; the scene scales the model by 25.
Q_HALF_WIDTH, Q_HALF_HEIGHT, Q_HALF_DEPTH, Q_BEVEL = 0.6, 0.3, 0.035, 0.025
Q_ART = (512, 256)
Q_SWATCH_ROWS = 32
Q_EDGE = (32, Q_ART[1] + Q_SWATCH_ROWS // 2)


def engine_picture(path):
    s = SUPERSAMPLE
    width, height = Q_ART[0] * s, Q_ART[1] * s
    rim = round(Q_BEVEL / (2 * Q_HALF_WIDTH) * width)
    plate = framed_plate((width, height), rim, (150, 180, 230), (40, 56, 96), (30, 44, 86), (10, 14, 34))

    # The emblem: a ring with a tail, the engine's Q.
    light = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(light)
    cx, cy, r, ring = 96 * s, 122 * s, 56 * s, 15 * s
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=255)
    draw.ellipse([cx - r + ring, cy - r + ring, cx + r - ring, cy + r - ring], fill=0)
    tail = [(cx + 18 * s, cy + 22 * s), (cx + 34 * s, cy + 8 * s), (cx + 72 * s, cy + 62 * s), (cx + 56 * s, cy + 74 * s)]
    draw.polygon(tail, fill=255)
    # A four-pointed spark inside the ring.
    spark = [(cx, cy - 26 * s), (cx + 7 * s, cy - 7 * s), (cx + 26 * s, cy), (cx + 7 * s, cy + 7 * s),
             (cx, cy + 26 * s), (cx - 7 * s, cy + 7 * s), (cx - 26 * s, cy), (cx - 7 * s, cy - 7 * s)]
    draw.polygon(spark, fill=255)

    # The name: QUARNEL in white, the 2 in orange, ENGINE spaced out below.
    letters = Image.new("L", (width, height), 0)
    accent = Image.new("L", (width, height), 0)
    name_face = font("OpenSans-ExtraBold.ttf", 54)
    probe = ImageDraw.Draw(letters)
    name_x, name_y = 172 * s, 66 * s
    ImageDraw.Draw(letters).text((name_x, name_y), "QUARNEL", font=name_face, fill=255)
    two_x = name_x + probe.textlength("QUARNEL", font=name_face) + 4 * s
    ImageDraw.Draw(accent).text((two_x, name_y - 6 * s), "2", font=font("OpenSans-ExtraBold.ttf", 64), fill=255)
    small = font("OpenSans-Semibold.ttf", 19)
    spacing = 9 * s
    sub_text = "GAME ENGINE"
    sub_x = name_x + 4 * s
    ImageDraw.Draw(letters).line([(sub_x, 160 * s), (sub_x + 290 * s, 160 * s)], fill=110, width=2 * s)
    sub_layer = Image.new("L", (width, height), 0)
    draw_spaced(ImageDraw.Draw(sub_layer), (sub_x, 168 * s), sub_text, small, 255, spacing)

    cyan = Image.new("RGB", (width, height), (60, 215, 255))
    orange = Image.new("RGB", (width, height), (255, 140, 40))
    white = Image.new("RGB", (width, height), (245, 248, 255))
    pale = Image.new("RGB", (width, height), (150, 200, 235))

    halo = ImageChops.lighter(glow(light, 10, 1.2), glow(accent, 10, 1.0))
    plate = Image.composite(Image.new("RGB", (width, height), (40, 120, 190)), plate, halo.point(lambda v: v // 2))
    plate = Image.composite(cyan, plate, light)
    plate = Image.composite(white, plate, letters)
    plate = Image.composite(orange, plate, accent)
    plate = Image.composite(pale, plate, sub_layer)

    image = Image.new("RGB", (width, height + Q_SWATCH_ROWS * s), (0, 0, 0))
    image.paste(plate, (0, 0))
    ImageDraw.Draw(image).rectangle([0, height, width, height + Q_SWATCH_ROWS * s], fill=(28, 40, 74))
    finish(image, path)


def engine_model(path):
    atlas = Atlas(Q_ART[0], Q_ART[1] + Q_SWATCH_ROWS)
    plate = bevelled_plate(Q_HALF_WIDTH, Q_HALF_HEIGHT, Q_HALF_DEPTH, Q_BEVEL, atlas, (0, 0) + Q_ART, Q_EDGE)
    # The splash camera sits at (-18.5, -2, 17.36) / 25 looking along yaw 60,
    # pitch -4 degrees; the plate sits on that line of sight, faces back along
    # it and is turned 12 degrees so its right edge shows.
    camera = (-18.5 / 25, -2 / 25, 17.36 / 25)
    yaw, pitch = math.radians(60), math.radians(-4)
    forward = (math.cos(pitch) * math.cos(yaw), math.sin(pitch), -math.cos(pitch) * math.sin(yaw))
    right = normalize(cross(forward, (0, 1, 0)))
    up = normalize(cross(right, forward))
    centre = add(camera, mul(forward, 0.97))
    out = rotate_about(mul(forward, -1), up, -12)
    right = rotate_about(right, up, -12)
    plate.transformed(centre, right, up, out).write_obj(path, "Quarnel2_logo")


# --- the maker's logo -----------------------------------------------------

# Model units; the scene scales the logo by 10 and hangs its origin 9 units
# below its pivot, with the light 9 units above the origin.
T_HALF_WIDTH, T_HALF_HEIGHT, T_HALF_DEPTH, T_BEVEL = 1.0, 0.25, 0.06, 0.04
T_BODY_CENTRE = (0.0, -0.45, 0.0)
T_EMBLEM_CENTRE = (0.0, 0.2, 0.03)
T_EMBLEM_SIZE, T_EMBLEM_DEPTH = 0.38, 0.16
T_ART = (512, 128)
T_SWATCH_ROWS = 64
T_BODY_EDGE = (24, T_ART[1] + 32)
T_EMBLEM_EDGE = (488, T_ART[1] + 32)
T_GRADIENT = (64, 448)
T_GRADIENT_ROW = T_ART[1] + 32


def maker_picture(path):
    s = SUPERSAMPLE
    width, height = T_ART[0] * s, T_ART[1] * s
    rim = round(T_BEVEL / (2 * T_HALF_WIDTH) * width)
    plate = framed_plate((width, height), rim, (236, 176, 110), (110, 60, 26), (18, 92, 88), (6, 40, 40))

    letters = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(letters)
    face = font("OpenSans-ExtraBold.ttf", 62)
    spacing = 6 * s
    text = "TARNWICK"
    x = (width - text_width(draw, text, face, spacing)) / 2
    draw_spaced(draw, (x, 16 * s), text, face, 255, spacing)
    # Copper rules either side of a small diamond under the name.
    rules = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(rules)
    mid, line_y = width // 2, 104 * s
    draw.line([(mid - 150 * s, line_y), (mid - 14 * s, line_y)], fill=255, width=2 * s)
    draw.line([(mid + 14 * s, line_y), (mid + 150 * s, line_y)], fill=255, width=2 * s)
    draw.polygon([(mid, line_y - 7 * s), (mid + 7 * s, line_y), (mid, line_y + 7 * s), (mid - 7 * s, line_y)], fill=255)

    shadow = letters.filter(ImageFilter.GaussianBlur(3 * s))
    plate = Image.composite(Image.new("RGB", (width, height), (2, 20, 20)), plate, shadow)
    plate = Image.composite(Image.new("RGB", (width, height), (244, 234, 213)), plate, letters)
    plate = Image.composite(Image.new("RGB", (width, height), (224, 150, 80)), plate, rules)

    image = Image.new("RGB", (width, height + T_SWATCH_ROWS * s), (0, 0, 0))
    image.paste(plate, (0, 0))
    draw = ImageDraw.Draw(image)
    swatch_top = height
    draw.rectangle([0, swatch_top, T_GRADIENT[0] * s, swatch_top + T_SWATCH_ROWS * s], fill=(92, 52, 22))
    flame = horizontal_gradient(((T_GRADIENT[1] - T_GRADIENT[0]) * s, T_SWATCH_ROWS * s),
                                [(150, 24, 8), (235, 84, 16), (255, 160, 30), (255, 220, 90), (255, 248, 214)])
    image.paste(flame, (T_GRADIENT[0] * s, swatch_top))
    draw.rectangle([T_GRADIENT[1] * s, swatch_top, width, swatch_top + T_SWATCH_ROWS * s], fill=(120, 40, 10))
    finish(image, path)


def maker_models(body_path, emblem_path):
    atlas = Atlas(T_ART[0], T_ART[1] + T_SWATCH_ROWS)
    body = bevelled_plate(T_HALF_WIDTH, T_HALF_HEIGHT, T_HALF_DEPTH, T_BEVEL, atlas, (0, 0) + T_ART, T_BODY_EDGE)
    body.transformed(T_BODY_CENTRE, (1, 0, 0), (0, 1, 0), (0, 0, 1)).write_obj(body_path, "tarnwick_body")
    emblem = flame_crystal(T_EMBLEM_SIZE, T_EMBLEM_DEPTH, atlas, T_GRADIENT_ROW, T_GRADIENT, T_EMBLEM_EDGE)
    emblem.transformed(T_EMBLEM_CENTRE, (1, 0, 0), (0, 1, 0), (0, 0, 1)).write_obj(emblem_path, "tarnwick_emblem")


def main():
    os.makedirs(OUT, exist_ok=True)
    engine_picture(os.path.join(OUT, "Quarnel2_logo-tex.png"))
    engine_model(os.path.join(OUT, "Quarnel2_logo.obj"))
    maker_picture(os.path.join(OUT, "tarnwick-logo-tex.png"))
    maker_models(os.path.join(OUT, "tarnwick-logo-body.obj"), os.path.join(OUT, "tarnwick-logo-emblem.obj"))


if __name__ == "__main__":
    main()
