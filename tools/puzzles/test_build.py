#!/usr/bin/env python3
"""Tests of the puzzle checks and outputs: python3 tools/puzzles/test_build.py"""
import contextlib
import io
import json
import math
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tools folder clean
import build  # noqa: E402

# A big octagon around the middle of the dot area: passes every rule.
GOOD = [(625, 100), (850, 170), (950, 380), (850, 600),
        (625, 680), (400, 600), (300, 380), (400, 170)]


def with_dot(i, xy):
    pts = list(GOOD)
    pts[i] = xy
    return pts


def svg(points="625,100 850,170 950,380 850,600 625,680 400,600 300,380 400,170",
        root='viewBox="0 0 1250 750" width="1875" height="1125"',
        dots='<polygon id="dots" points="{p}" style="display:none"/>', body=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" %s>%s%s</svg>'
            % (root, dots.format(p=points), body))


ICON = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">'
        '<circle cx="128" cy="128" r="118" fill="#bde"/></svg>')


class PolygonRules(unittest.TestCase):
    # (what, points, expected problem fragments; empty = must pass)
    CASES = [
        ("good octagon", GOOD, []),
        ("too few dots", GOOD[:7], ["has 7 dots (8 to 30 allowed)"]),
        ("too many dots",
         [(625 + round(500 * math.cos(k * 2 * math.pi / 31)),
           380 + round(300 * math.sin(k * 2 * math.pi / 31))) for k in range(31)],
         ["has 31 dots (8 to 30 allowed)"]),
        ("neighbours too close", with_dot(1, (680, 110)), ["dots 1 and 2 are 56 units apart"]),
        ("far apart in order, close on screen: every pair counts",
         [(300, 100), (950, 100), (950, 330), (420, 330),
          (420, 395), (950, 395), (950, 680), (300, 680)],
         ["dots 3 and 6 are 65 units apart", "dots 4 and 5 are 65 units apart"]),
        ("bow tie crosses itself",
         [(300, 150), (500, 150), (700, 150), (950, 150),
          (300, 650), (500, 650), (700, 650), (950, 650)],
         ["edges 4-5 and 8-1 cross or touch"]),
        ("a dot resting on a far edge touches it",
         [(300, 150), (950, 150), (950, 650), (700, 650),
          (625, 150), (550, 650), (450, 650), (300, 650)],
         ["edges 1-2 and 4-5 cross or touch", "edges 1-2 and 5-6 cross or touch"]),
        ("far edges on one line but apart are fine",
         [(300, 250), (950, 250), (950, 500), (700, 500), (700, 350),
          (550, 350), (550, 500), (300, 500)], []),
        ("an edge doubling back on its neighbour",
         [(300, 150), (950, 150), (950, 650), (700, 650), (850, 650),
          (450, 650), (300, 650), (300, 400)],
         ["edges 3-4 and 4-5 fold back onto each other"]),
        ("left of the box", with_dot(6, (99, 380)), ["dot 7 (99,380) is outside"]),
        ("below the box", with_dot(4, (625, 691)), ["dot 5 (625,691) is outside"]),
        ("the box edges themselves are inside",
         [(100, 70), (625, 70), (1150, 70), (1150, 380), (1150, 690),
          (625, 690), (100, 690), (100, 380)], []),
        ("small picture",
         [(550, 300), (625, 280), (700, 300), (720, 380), (700, 460),
          (625, 480), (550, 460), (530, 380)],
         ["is small: dots span 190 x 200 units"]),
        ("pushed into a corner",
         [(100, 70), (350, 70), (600, 70), (620, 280), (600, 500),
          (350, 520), (100, 500), (120, 280)],
         ["is off centre"]),
        ("last dot repeating the first", GOOD + [GOOD[0]], ["repeats the first"]),
    ]

    def test_table(self):
        for what, pts, expected in self.CASES:
            with self.subTest(what):
                problems = build.polygon_problems(pts)
                if not expected:
                    self.assertEqual(problems, [])
                for frag in expected:
                    self.assertTrue(any(frag in p for p in problems),
                                    "%r not in %r" % (frag, problems))

    def test_collinear_far_edges_that_overlap_are_caught(self):
        # Edges 2-3 and 6-7 run along x=700 and share the stretch y 300..400.
        pts = [(300, 150), (700, 150), (700, 400), (950, 400),
               (950, 650), (700, 650), (700, 300), (300, 650)]
        self.assertIn("edges 2-3 and 6-7 cross or touch", build.polygon_problems(pts))

    def test_segments_meet(self):
        cases = [
            ((0, 0), (10, 10), (0, 10), (10, 0), True),     # X
            ((0, 0), (10, 0), (5, 0), (5, 10), True),       # T: end on the other
            ((0, 0), (10, 0), (11, 0), (20, 0), False),     # same line, apart
            ((0, 0), (10, 0), (10, 0), (20, 5), True),      # shared end
            ((0, 0), (10, 0), (0, 1), (10, 1), False),      # parallel
            ((0, 0), (10, 0), (4, 1), (6, 9), False),       # above, not reaching
        ]
        for a, b, c, d, want in cases:
            with self.subTest((a, b, c, d)):
                self.assertIs(build.segments_meet(a, b, c, d), want)
                self.assertIs(build.segments_meet(c, d, a, b), want)


class ReadingSvg(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="puzzles-test-")
        self.addCleanup(shutil.rmtree, self.tmp)

    def read(self, text):
        path = os.path.join(self.tmp, "x.svg")
        with open(path, "w") as f:
            f.write(text)
        return build.read_puzzle(path)

    def test_good_file(self):
        dots, problems = self.read(svg())
        self.assertEqual(problems, [])
        self.assertEqual(dots, GOOD)

    def test_bad_files(self):
        cases = [
            ("no dots polygon", svg(dots=""), "exactly one element with id=\"dots\", has 0"),
            ("two dots polygons", svg(body='<polygon id="dots" points="1,1" style="display:none"/>'),
             "has 2"),
            ("visible polygon", svg(dots='<polygon id="dots" points="{p}"/>'), "must be hidden"),
            ("dots on a path", svg(dots='<path id="dots" d="M0,0" style="display:none"/>'),
             "must be a <polygon>"),
            ("decimals", svg(points="625.5,100 850,170 950,380 850,600 625,680 400,600 300,380 400,170"),
             "must be integers"),
            ("odd number", svg(points="625,100 850"), "odd number"),
            ("wrong size", svg(root='viewBox="0 0 1250 750" width="1250" height="750"'),
             "root width must be \"1875\""),
            ("wrong view box", svg(root='viewBox="0 0 1000 600" width="1875" height="1125"'),
             "root viewBox"),
            ("broken xml", "<svg", "not well-formed"),
            ("not svg", '<html xmlns="http://www.w3.org/1999/xhtml"/>', "root element"),
        ]
        for what, text, frag in cases:
            with self.subTest(what):
                _, problems = self.read(text)
                self.assertTrue(any(frag in p for p in problems), "%r not in %r" % (frag, problems))

    def test_icon_size(self):
        path = os.path.join(self.tmp, "icon.svg")
        for text, want in ((ICON, []),
                           (ICON.replace('width="256"', 'width="128"'),
                            ['root width must be "256", is \'128\''])):
            with open(path, "w") as f:
                f.write(text)
            self.assertEqual(build.read_icon(path), want)

    def test_display_attribute_also_hides(self):
        _, problems = self.read(svg(dots='<polygon id="dots" points="{p}" display="none"/>'))
        self.assertEqual(problems, [])


class DotsJson(unittest.TestCase):
    def test_round_trip_and_one_point_per_line(self):
        groups = [("animals", [("meadow", "cat", [(1, 2), (3, 4)]), ("meadow", "dog", [(5, 6)])]),
                  ("toys", [("sky", "kite", [(7, 8)])])]
        text = build.dots_json(groups)
        self.assertEqual(json.loads(text), [
            {"category": "animals", "objects": [
                {"bg": "meadow", "name": "cat", "dots": [[1, 2], [3, 4]]},
                {"bg": "meadow", "name": "dog", "dots": [[5, 6]]}]},
            {"category": "toys", "objects": [{"bg": "sky", "name": "kite", "dots": [[7, 8]]}]}])
        points = [ln for ln in text.splitlines() if ln.strip().startswith("[") and ln.strip() != "["]
        self.assertEqual(len(points), 4)
        for ln in points:
            self.assertRegex(ln, r"^ {10}\[\d+, \d+\],?$")


class WholeRun(unittest.TestCase):
    """main() on a small plan in a scratch folder."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="puzzles-test-")
        self.addCleanup(shutil.rmtree, self.tmp)
        self.art = os.path.join(self.tmp, "art")
        self.out = os.path.join(self.tmp, "out")
        os.makedirs(self.out)
        self.plan = {
            "categories": [{"name": "shapes", "bg": "meadow", "puzzles": ["octagon", "big"]},
                           {"name": "more", "bg": "sea", "puzzles": ["other"]}],
            "exercise_only": [{"name": "toys", "bg": "sky", "puzzles": ["ball"]}],
            "exercises": [{"category": "shapes", "name": "big"},
                          {"category": "toys", "name": "ball"}],
        }
        nine = "625,100 850,170 950,380 850,600 625,680 400,600 300,380 400,170 500,120"
        self.write("shapes/octagon.svg", svg())
        self.write("shapes/big.svg", svg(points=nine))
        self.write("shapes/icon.svg", ICON)
        self.write("more/other.svg", svg())
        self.write("more/icon.svg", ICON)
        self.write("toys/ball.svg", svg())

    def write(self, rel, text):
        path = os.path.join(self.art, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def run_main(self, *args):
        plan = os.path.join(self.tmp, "plan.json")
        with open(plan, "w") as f:
            json.dump(self.plan, f)
        err, out = io.StringIO(), io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(out):
            rc = build.main(["--plan", plan, "--art", self.art, "--out", self.out] + list(args))
        return rc, out.getvalue(), err.getvalue()

    def files(self):
        found = {}
        for dirpath, _, names in os.walk(self.out):
            for n in names:
                p = os.path.join(dirpath, n)
                with open(p, "rb") as f:
                    found[os.path.relpath(p, self.out)] = f.read()
        return found

    def test_check_passes_and_writes_nothing(self):
        rc, out, err = self.run_main("--check")
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(self.files(), {})

    def test_fewer_dots_than_the_puzzle_before(self):
        self.plan["categories"][0]["puzzles"] = ["big", "octagon"]
        rc, _, err = self.run_main("--check")
        self.assertEqual(rc, 1)
        self.assertIn("octagon.svg: has 8 dots, fewer than big before it (9)", err)

    def test_a_bad_file_stops_everything(self):
        self.write("more/other.svg", svg(points="625,100 850,170"))
        rc, _, err = self.run_main()
        self.assertEqual(rc, 1)
        self.assertIn("other.svg: has 2 dots", err)
        self.assertEqual(self.files(), {})

    def test_missing_folder(self):
        shutil.rmtree(os.path.join(self.art, "more"))
        rc, _, err = self.run_main("--check")
        self.assertEqual(rc, 1)
        self.assertEqual(len([ln for ln in err.splitlines() if "missing (category more)" in ln]), 2)
        rc, _, err = self.run_main("--check", "--allow-missing")
        self.assertEqual(rc, 0)
        self.assertIn("warning: category more skipped", err)

    def test_exercise_must_name_a_planned_puzzle(self):
        self.plan["exercises"].append({"category": "shapes", "name": "nope"})
        rc, _, err = self.run_main("--check")
        self.assertEqual(rc, 1)
        self.assertIn("exercise shapes/nope is not a puzzle of the plan", err)

    @unittest.skipIf(shutil.which("rsvg-convert") is None, "needs rsvg-convert")
    def test_build_writes_everything_and_again_the_same(self):
        rc, out, err = self.run_main()
        self.assertEqual(rc, 0, err)
        first = self.files()
        self.assertEqual(sorted(first), sorted([
            "assets/Images/Things/shapes/octagon.png", "assets/Images/Things/shapes/big.png",
            "assets/Images/Things/more/other.png", "assets/Images/Things/toys/ball.png",
            "assets/Images/Categories/shapes.png", "assets/Images/Categories/more.png",
            "assets/dots_1250x750.json", "assets/VanteloDotsJson/vantelo_dots_1250x751.json",
            "docs/puzzles.png"]))
        self.assertEqual(build.png_size(os.path.join(self.out, "assets/Images/Things/toys/ball.png")),
                         (1875, 1125))
        self.assertEqual(build.png_size(os.path.join(self.out, "assets/Images/Categories/more.png")),
                         (256, 256))
        dots = json.loads(first["assets/dots_1250x750.json"])
        self.assertEqual([c["category"] for c in dots], ["shapes", "more"])
        self.assertEqual([o["name"] for o in dots[0]["objects"]], ["octagon", "big"])
        self.assertEqual(dots[0]["objects"][0]["dots"], [list(p) for p in GOOD])
        exercises = json.loads(first["assets/VanteloDotsJson/vantelo_dots_1250x751.json"])
        self.assertEqual([(c["category"], [(o["bg"], o["name"]) for o in c["objects"]])
                          for c in exercises],
                         [("shapes", [("meadow", "big")]), ("toys", [("sky", "ball")])])
        self.assertIn("9 files, 9 written", out)

        rc, out, _ = self.run_main()
        self.assertEqual(rc, 0)
        self.assertEqual(self.files(), first)
        self.assertIn("0 written, 9 already up to date", out)


if __name__ == "__main__":
    unittest.main()
