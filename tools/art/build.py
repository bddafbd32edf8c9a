#!/usr/bin/env python3
"""Render the game's interface pictures, sprite atlases and app catalogue.

Reads the SVG drawings under tools/art/src/ and writes PNG files into assets/
with rsvg-convert: backgrounds, the splash and loading pictures, one atlas
per UI screen (with its .meta sprite list), the app icons and the promotion
posters. Copies tools/art/AppsData.json to assets/ unchanged.
Run from anywhere; paths are resolved from this file's location.
"""
import argparse
import json
import os
import re
import shutil
import string
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SRC = os.path.join(HERE, "src")
APPS_DATA = os.path.join(HERE, "AppsData.json")
DEFAULT_OUT = os.path.join(REPO, "assets")

SVG_NS = "http://www.w3.org/2000/svg"
PIXELS_TO_UNITS = 100
GUTTER = 4  # fully transparent pixels between sprites and around the edge
MAX_ATLAS = 2048
BACKGROUND_MAX_BYTES = 400 * 1024

BACKGROUNDS = ("meadow", "sea", "sky", "kitchen", "garden", "room")

# (atlas picture, source folder, sprites in the order the .meta lists them)
ATLASES = (
    ("UI/Game.png", "game",
     ("dot", "line", "hand", "next", "previous", "home", "settings", "more_games",
      "rate_us", "ribbon", "panel_background", "selected")),
    ("UI/ChildLock.png", "childlock",
     ("balloon", "1", "2", "3", "singular_suffix", "plural_suffix")),
    ("UI/Settings.png", "settings",
     ("Background", "RadiobuttonTopBackground", "RadiobuttonBotomBackground",
      "radio_on", "radio_off", "check_on", "check_off")),
    ("UI/PopUp.png", "popup",
     ("frame", "backdrop", "button_yes", "button_no", "button_later", "close")),
    ("UI/Progress.png", "progress",
     ("unmarkedStar", "unmarkedStar_last", "markedStar", "markedStar_last",
      "segment", "segment_marked")),
)
# The icon atlas takes its sprite list from AppsData.json (one per app, in app order).
ICON_ATLAS = "UI/AppIcons.png"

# Poster colours per app: (background, sun rays). A new app named in a "promo"
# list needs a line here.
POSTER_COLOURS = {
    "dots": ("#5fc0ee", "#7fcff3"),
    "vantelo": ("#8f6fe0", "#a288e8"),
    "colors": ("#ff8a5c", "#ffa27c"),
    "abc": ("#f5b82e", "#f8c957"),
    "counting": ("#3fb871", "#62c78b"),
    "shapes": ("#f2709c", "#f58fb2"),
}
POSTER_SIZE = (1280, 800)

ROOT_START = re.compile(r"<svg\b[^>]*>", re.S)


class Drawing:
    """One SVG source: its pixel size, viewBox and the markup inside its root."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            root = ET.fromstring(text)
        except ET.ParseError as e:
            raise SystemExit("%s: %s" % (path, e))
        if root.tag != "{%s}svg" % SVG_NS:
            raise SystemExit(path + ": root is not an svg element")
        try:
            self.width = int(root.get("width"))
            self.height = int(root.get("height"))
        except (TypeError, ValueError):
            # Rectangles in the .meta are whole pixels, so sprites must be too.
            raise SystemExit(path + ": width and height must be whole pixels")
        self.view_box = root.get("viewBox", "0 0 %d %d" % (self.width, self.height))
        start = ROOT_START.search(text).end()
        self.body = text[start:text.rindex("</svg>")]

    def nested(self, x, y, width, height, prefix):
        """The drawing as an <svg> element placed at (x, y); it clips to its box."""
        return ('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%s">%s</svg>'
                % (x, y, width, height, self.view_box, scoped(self.body, prefix)))


def scoped(body, prefix):
    """Prefix the ids a drawing defines, so drawings put side by side keep their own."""
    ids = set(re.findall(r'\bid="([^"]+)"', body))
    if not ids:
        return body

    def ref(m):
        return m.group(1) + prefix + m.group(2) + m.group(3) if m.group(2) in ids else m.group(0)

    body = re.sub(r'(\bid=")([^"]+)(")', ref, body)
    body = re.sub(r'(url\(#)([^)]+)(\))', ref, body)
    return re.sub(r'(\bhref="#)([^"]+)(")', ref, body)


def shelf(sizes, width):
    """Places sprites in rows, left to right, within `width`.

    Returns the top-left corners and the used height, or None when a sprite
    does not fit the width.
    """
    x = y = GUTTER
    row = 0
    places = []
    for w, h in sizes:
        if x > GUTTER and x + w + GUTTER > width:
            x, y, row = GUTTER, y + row + GUTTER, 0
        if x + w + GUTTER > width:
            return None
        places.append((x, y))
        x += w + GUTTER
        row = max(row, h)
    return places, y + row + GUTTER


def pack(sizes):
    """The smallest power-of-two atlas (width, height, places) that holds the sprites.

    Power-of-two sides keep repeat wrapping and mipmaps working on older GPUs.
    """
    best = None
    side = 16
    while side <= MAX_ATLAS:
        laid = shelf(sizes, side)
        if laid is not None:
            places, used = laid
            height = 16
            while height < used:
                height *= 2
            if height <= MAX_ATLAS:
                key = (side * height, max(side, height), side)
                if best is None or key < best[0]:
                    best = (key, side, height, places)
        side *= 2
    if best is None:
        raise SystemExit("sprites do not fit a %d x %d atlas" % (MAX_ATLAS, MAX_ATLAS))
    return best[1], best[2], best[3]


def meta_text(names, sizes, places):
    lines = ["spritePixelsToUnits: %d" % PIXELS_TO_UNITS, "sprites:"]
    for name, (w, h), (x, y) in zip(names, sizes, places):
        lines += ["- name: " + name, "  rect:", "    x: %d" % x, "    y: %d" % y,
                  "    width: %d" % w, "    height: %d" % h]
    return "\n".join(lines) + "\n"


# A single picture is one sprite; clamp its edges so stretching it blends nothing from the far side.
WHOLE_PICTURE_META = "spritePixelsToUnits: %d\nsprites: []\ntextureSettings:\n    wrapMode: 1\n" % PIXELS_TO_UNITS


def svg_document(width, height, body):
    return ('<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (SVG_NS, width, height, width, height, body))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise SystemExit(path + ": not a PNG")
    return struct.unpack(">II", head[16:24])


class Builder:
    def __init__(self, out, tmp):
        self.out = out
        self.tmp = tmp
        self.files = []

    def path(self, rel):
        full = os.path.join(self.out, *rel.split("/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def write_text(self, rel, text):
        with open(self.path(rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        self.files.append(rel)

    def render(self, rel, svg_text, width, height, background=None):
        src = os.path.join(self.tmp, "render.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        out = self.path(rel)
        args = ["rsvg-convert", "--width", str(width), "--height", str(height), "-o", out]
        if background:
            # Opaque pictures: nothing transparent survives even at anti-aliased edges.
            args += ["--background-color", background]
        res = subprocess.run(args + [src], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if res.returncode != 0:
            sys.stderr.write(res.stderr.decode("utf-8", "replace"))
            raise SystemExit("rsvg-convert failed on " + rel)
        if png_size(out) != (width, height):
            raise SystemExit("%s: rendered %r, wanted %r" % (rel, png_size(out), (width, height)))
        self.files.append(rel)
        return out

    def picture(self, rel, source, width, height, background=None):
        drawing = Drawing(os.path.join(SRC, source))
        if (drawing.width, drawing.height) != (width, height):
            raise SystemExit("%s: drawn %dx%d, wanted %dx%d"
                             % (source, drawing.width, drawing.height, width, height))
        body = drawing.nested(0, 0, width, height, "p-")
        self.render(rel, svg_document(width, height, body), width, height, background)
        self.write_text(rel + ".meta", WHOLE_PICTURE_META)

    def atlas(self, rel, drawings):
        names = [name for name, _ in drawings]
        sizes = [(d.width, d.height) for _, d in drawings]
        width, height, places = pack(sizes)
        parts = [d.nested(x, y, w, h, "s%d-" % i)
                 for i, ((_, d), (w, h), (x, y)) in enumerate(zip(drawings, sizes, places))]
        self.render(rel, svg_document(width, height, "\n".join(parts)), width, height)
        # Same numbers as the placement above, so the rectangles always match the picture.
        self.write_text(rel + ".meta", meta_text(names, sizes, places))
        return len(names)


def load_apps():
    with open(APPS_DATA, "rb") as f:
        raw = f.read()
    try:
        data = json.loads(raw.decode("utf-8"))
    except ValueError as e:
        raise SystemExit("AppsData.json: " + str(e))
    apps = data.get("apps", [])
    short_names = [app["shortName"] for app in apps]
    for app in apps:
        default = app.get("default", {})
        for key in ("name", "icon"):
            if key not in default:
                raise SystemExit("AppsData.json: %s has no default %s" % (app["shortName"], key))
        for key in ("relatedApps", "otherApps", "promo"):
            for other in default.get(key, []):
                if other not in short_names:
                    raise SystemExit("AppsData.json: %s.%s names unknown app %r"
                                     % (app["shortName"], key, other))
    return raw, apps


def poster_svg(app, icon):
    name = app["default"]["name"]
    background, rays = POSTER_COLOURS[app["shortName"]]
    # DejaVu Sans Bold runs about 0.72 em per letter; keep long names inside the margins.
    size = min(190, int(1060 / (0.72 * max(1, len(name)))))
    with open(os.path.join(SRC, "promotion", "poster.svg"), encoding="utf-8") as f:
        template = string.Template(f.read())
    return template.substitute(
        background=background, rays=rays, name=escape(name), name_size=size,
        icon=icon.nested(430, 70, 420, 420, "icon-"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="assets folder to write (default: assets/)")
    opts = ap.parse_args()

    if shutil.which("rsvg-convert") is None:
        raise SystemExit("rsvg-convert not found; see tools/art/README.md")

    raw_apps, apps = load_apps()
    sprites = 0
    with tempfile.TemporaryDirectory(prefix="art-") as tmp:
        b = Builder(opts.out, tmp)

        for bg in BACKGROUNDS:
            rel = "Images/Backgrounds/%s_bg_1920x1200.png" % bg
            b.picture(rel, "backgrounds/%s.svg" % bg, 1920, 1200, background="#ffffff")
            size = os.path.getsize(os.path.join(opts.out, rel))
            if size > BACKGROUND_MAX_BYTES:
                print("warning: %s is %d KiB (keep it under %d)"
                      % (rel, size // 1024, BACKGROUND_MAX_BYTES // 1024), file=sys.stderr)
        b.picture("Images/Splash/splash.png", "splash/splash.svg", 1920, 1200, background="#ffffff")
        b.picture("Images/Splash/loading.png", "splash/loading.svg", 512, 512)
        b.picture("Images/Splash/loading_background.png", "splash/loading_background.svg", 1920, 1200,
                  background="#ffffff")
        b.picture("Images/PopUp/rate_us.png", "promotion/rate_us.svg", 1280, 800, background="#ffffff")
        b.picture("Images/Menu/title.png", "menu/title.svg", 900, 350)
        # The menus' pictures are files of their own: a page releases its pictures once it has slid
        # out, and a puzzle sharing the file (the animals', the vehicles') would lose its background then.
        b.picture("Images/Menu/menu_bg_1920x1200.png", "backgrounds/meadow.svg", 1920, 1200, background="#ffffff")
        b.picture("Images/Menu/categories_bg_1920x1200.png", "backgrounds/sky.svg", 1920, 1200, background="#ffffff")

        for rel, folder, names in ATLASES:
            drawings = [(n, Drawing(os.path.join(SRC, folder, n + ".svg"))) for n in names]
            sprites += b.atlas(rel, drawings)

        icons = {}  # keeps app order: the atlas lists icons as the catalogue does
        for app in apps:
            icon = app["default"]["icon"]
            if icon not in icons:
                icons[icon] = Drawing(os.path.join(SRC, "icons", icon + ".svg"))
        sprites += b.atlas(ICON_ATLAS, list(icons.items()))

        by_name = {app["shortName"]: app for app in apps}
        promoted = sorted({p for app in apps for p in app["default"].get("promo", [])})
        for short in promoted:
            if short not in POSTER_COLOURS:
                raise SystemExit("no poster colours for %r in build.py" % short)
            w, h = POSTER_SIZE
            b.render("Promotion/%s.png" % short, poster_svg(by_name[short], icons[by_name[short]["default"]["icon"]]), w, h,
                     background="#ffffff")
            b.write_text("Promotion/%s.png.meta" % short, WHOLE_PICTURE_META)

        # Copied byte for byte: the catalogue is edited by hand in tools/art/.
        with open(b.path("AppsData.json"), "wb") as f:
            f.write(raw_apps)
        b.files.append("AppsData.json")

    pngs = [f for f in b.files if f.endswith(".png")]
    total = sum(os.path.getsize(os.path.join(opts.out, f)) for f in b.files)
    print("build.py: %d pictures (%d atlases, %d sprites), %d files, %.1f KB in %s"
          % (len(pngs), len(ATLASES) + 1, sprites, len(b.files), total / 1024.0,
             os.path.relpath(opts.out)))


if __name__ == "__main__":
    main()
