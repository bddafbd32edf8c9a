#!/usr/bin/env python3
"""Checks of tools/art/build.py: atlas layout, id scoping and a full build.

Run from the repository root: python3 -m unittest discover -s tools/art
The full-build checks need rsvg-convert and are skipped without it.
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of __pycache__
sys.path.insert(0, HERE)
import build  # noqa: E402


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    assert depth == 8 and interlace == 0
    bpp = {2: 3, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def read_meta(path):
    """[(name, x, y, width, height)] of a .meta file written in the game's layout."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    assert text.startswith("spritePixelsToUnits: 100\nsprites:\n"), text[:60]
    found = re.findall(r"- name: (.+)\n  rect:\n    x: (\d+)\n    y: (\d+)\n    width: (\d+)\n    height: (\d+)\n",
                       text)
    return [(n, int(x), int(y), int(w), int(h)) for n, x, y, w, h in found]


class PackTest(unittest.TestCase):
    CASES = [
        ("one", [(128, 128)]),
        ("a row that must wrap", [(160, 160)] * 7),
        ("mixed heights", [(128, 128), (16, 16), (180, 220), (260, 110), (64, 64), (280, 280)]),
        ("tall and thin", [(8, 900), (8, 900), (900, 8)]),
        ("exactly a side", [(2040, 2040)]),
    ]

    def test_rects_keep_their_gutters_and_order(self):
        for label, sizes in self.CASES:
            with self.subTest(label):
                width, height, places = build.pack(sizes)
                self.assertLessEqual(max(width, height), build.MAX_ATLAS)
                self.assertEqual(width & (width - 1), 0)
                self.assertEqual(height & (height - 1), 0)
                rects = [(x, y, w, h) for (x, y), (w, h) in zip(places, sizes)]
                for x, y, w, h in rects:
                    self.assertGreaterEqual(min(x, y), build.GUTTER)
                    self.assertLessEqual(x + w + build.GUTTER, width)
                    self.assertLessEqual(y + h + build.GUTTER, height)
                for i, (ax, ay, aw, ah) in enumerate(rects):
                    for bx, by, bw, bh in rects[i + 1:]:
                        apart = (ax + aw + build.GUTTER <= bx or bx + bw + build.GUTTER <= ax
                                 or ay + ah + build.GUTTER <= by or by + bh + build.GUTTER <= ay)
                        self.assertTrue(apart, (label, (ax, ay), (bx, by)))
                # Rows run left to right, top to bottom, in the given order.
                self.assertEqual(places, sorted(places, key=lambda p: (p[1], p[0])))

    def test_too_big_is_refused(self):
        for sizes in ([(2041, 10)], [(10, 2041)], [(1020, 1020)] * 5):
            with self.subTest(sizes=sizes[0]), self.assertRaises(SystemExit):
                build.pack(sizes)


class ScopedTest(unittest.TestCase):
    CASES = [
        ('<g id="a"/><use href="#a"/>', '<g id="p-a"/><use href="#p-a"/>'),
        ('<radialGradient id="g"/><circle fill="url(#g)"/>', '<radialGradient id="p-g"/><circle fill="url(#p-g)"/>'),
        # A reference to an id the drawing does not define is left alone.
        ('<g id="a"/><use href="#b"/>', '<g id="p-a"/><use href="#b"/>'),
        ('<circle r="4"/>', '<circle r="4"/>'),
    ]

    def test_ids_and_their_references_get_the_prefix(self):
        for body, want in self.CASES:
            with self.subTest(body):
                self.assertEqual(build.scoped(body, "p-"), want)


# Sprite sizes the game's layout counts on.
SPRITE_SIZES = {
    "UI/Game.png": {"dot": (128, 128), "line": (16, 16), "next": (160, 160), "previous": (160, 160),
                    "home": (160, 160), "settings": (160, 160), "more_games": (160, 160),
                    "rate_us": (160, 160), "panel_background": (64, 64), "selected": (280, 280)},
    "UI/Settings.png": {"Background": (64, 64), "radio_on": (64, 64), "radio_off": (64, 64),
                        "check_on": (64, 64), "check_off": (64, 64)},
    "UI/PopUp.png": {"frame": (128, 128), "backdrop": (16, 16), "button_yes": (140, 140),
                     "button_no": (140, 140), "button_later": (140, 140), "close": (80, 80)},
    "UI/Progress.png": {"segment": (64, 24), "segment_marked": (64, 24)},
}
OPAQUE = ["Images/Backgrounds/%s_bg_1920x1200.png" % bg for bg in build.BACKGROUNDS] + [
    "Images/Splash/splash.png", "Images/Splash/loading_background.png"]


@unittest.skipIf(shutil.which("rsvg-convert") is None, "needs rsvg-convert (librsvg2-bin)")
class BuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="art-test-")
        cls.out = [os.path.join(cls.tmp.name, d) for d in ("a", "b")]
        for out in cls.out:
            subprocess.run([sys.executable, os.path.join(HERE, "build.py"), "--out", out], check=True,
                           stdout=subprocess.DEVNULL)
        with open(build.APPS_DATA, encoding="utf-8") as f:
            cls.apps = json.load(f)["apps"]

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, rel):
        return os.path.join(self.out[0], rel)

    def atlases(self):
        return [rel for rel, _, _ in build.ATLASES] + [build.ICON_ATLAS]

    def test_two_builds_are_identical(self):
        def tree(root):
            files = {}
            for folder, _, names in os.walk(root):
                for name in names:
                    full = os.path.join(folder, name)
                    with open(full, "rb") as f:
                        files[os.path.relpath(full, root)] = f.read()
            return files
        first, second = tree(self.out[0]), tree(self.out[1])
        self.assertEqual(sorted(first), sorted(second))
        for rel in first:
            self.assertEqual(first[rel], second[rel], rel)

    def test_meta_lists_sprites_in_order_with_their_sizes(self):
        orders = {rel: list(names) for rel, _, names in build.ATLASES}
        orders[build.ICON_ATLAS] = [app["default"]["icon"] for app in self.apps]
        for rel, names in orders.items():
            with self.subTest(rel):
                sprites = read_meta(self.path(rel + ".meta"))
                self.assertEqual([s[0] for s in sprites], names)
                for name, _, _, w, h in sprites:
                    want = SPRITE_SIZES.get(rel, {}).get(name, (256, 256) if rel == build.ICON_ATLAS else None)
                    if want:
                        self.assertEqual((w, h), want, name)

    def test_everything_outside_the_rects_is_transparent(self):
        for rel in self.atlases():
            with self.subTest(rel):
                width, height, bpp, rows = read_png(self.path(rel))
                self.assertEqual(bpp, 4)
                inside = [bytearray(width) for _ in range(height)]
                for _, x, y, w, h in read_meta(self.path(rel + ".meta")):
                    self.assertLessEqual(x + w + build.GUTTER, width)
                    self.assertLessEqual(y + h + build.GUTTER, height)
                    for row in inside[y:y + h]:
                        row[x:x + w] = b"\1" * w
                stray = [(x, y) for y in range(height) for x in range(width)
                         if not inside[y][x] and rows[y][4 * x + 3]]
                self.assertEqual(stray[:5], [])

    def test_dot_and_line_are_white_or_grey_so_tinting_works(self):
        sprites = {s[0]: s[1:] for s in read_meta(self.path("UI/Game.png.meta"))}
        _, _, _, rows = read_png(self.path("UI/Game.png"))
        for name in ("dot", "line"):
            x, y, w, h = sprites[name]
            coloured = [(px, py) for py in range(y, y + h) for px in range(x, x + w)
                        if rows[py][4 * px + 3] and len(set(rows[py][4 * px:4 * px + 3])) > 1]
            self.assertEqual(coloured[:5], [], name)

    def test_full_pictures_are_opaque_and_small(self):
        for rel in OPAQUE:
            with self.subTest(rel):
                with open(self.path(rel), "rb") as f:
                    head = f.read(26)
                self.assertEqual(struct.unpack(">II", head[16:24]), (1920, 1200))
                self.assertEqual(head[25], 2)  # RGB: no alpha channel at all
                self.assertLess(os.path.getsize(self.path(rel)), build.BACKGROUND_MAX_BYTES)

    def test_catalogue_is_copied_and_its_pictures_exist(self):
        with open(build.APPS_DATA, "rb") as a, open(self.path("AppsData.json"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        promoted = {p for app in self.apps for p in app["default"].get("promo", [])}
        self.assertTrue(promoted)
        made = {name[:-4] for name in os.listdir(self.path("Promotion")) if name.endswith(".png")}
        self.assertEqual(made, promoted)
        for short in promoted:
            with open(self.path("Promotion/%s.png" % short), "rb") as f:
                self.assertEqual(struct.unpack(">II", f.read(24)[16:24]), build.POSTER_SIZE)


if __name__ == "__main__":
    unittest.main()
