#!/usr/bin/env python3
"""Check the puzzle pictures, render them and write the dot catalogues.

Reads tools/puzzles/puzzles.json (which categories and puzzles, in playing
order) and tools/puzzles/art/<category>/<name>.svg (the picture plus its hidden
`id="dots"` polygon), checks every puzzle, and only when all of them pass
writes:

  assets/Images/Things/<category>/<name>.png        1875 x 1125 pictures
  assets/Images/Categories/<category>.png           256 x 256 menu icons
  assets/dots_1250x750.json                         the game's puzzles
  assets/VanteloDotsJson/vantelo_dots_1250x751.json the exercise catalogue
  docs/puzzles.png                                  contact sheet for review

Run from the repository root: python3 tools/puzzles/build.py [--check]
[--allow-missing]. Needs rsvg-convert (Debian: librsvg2-bin) unless --check.
"""
import argparse
import base64
import concurrent.futures
import itertools
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PLAN = os.path.join(HERE, "puzzles.json")
ART = os.path.join(HERE, "art")

SVG_NS = "http://www.w3.org/2000/svg"

# Design space of a puzzle; pictures render at 1.5 px per unit.
DESIGN_W, DESIGN_H = 1250, 750
PICTURE_W, PICTURE_H = 1875, 1125
ICON_SIZE = 256

MIN_DOTS, MAX_DOTS = 8, 30
# A dot is ~56 units wide; 70 keeps a gap between any two, wherever they are.
MIN_SPACING = 70
# Dots stay clear of the buttons along the screen edges.
X_MIN, X_MAX, Y_MIN, Y_MAX = 100, 1150, 70, 690
# Small pictures are hard for small fingers: at least this wide OR this tall.
MIN_WIDTH, MIN_HEIGHT = 500, 450
# The middle of the dots' bounding box may sit this far from the middle of
# the dot area before the picture looks pushed aside.
CENTRE_X, CENTRE_Y = (X_MIN + X_MAX) // 2, (Y_MIN + Y_MAX) // 2
CENTRE_SLACK_X, CENTRE_SLACK_Y = 125, 100

OUTPUT_DOTS = os.path.join("assets", "dots_1250x750.json")
OUTPUT_EXERCISES = os.path.join("assets", "VanteloDotsJson",
                                "vantelo_dots_1250x751.json")
OUTPUT_SHEET = os.path.join("docs", "puzzles.png")

NAME_RE = re.compile(r"^[a-z][a-z0-9_]*$")
INT_RE = re.compile(r"^-?\d+$")


# ---------------------------------------------------------------- geometry

def parse_points(text):
    """'x1,y1 x2,y2 ...' -> [(x1, y1), ...]; integers only."""
    tokens = [t for t in re.split(r"[\s,]+", text.strip()) if t]
    bad = [t for t in tokens if not INT_RE.match(t)]
    if bad:
        raise ValueError("dot coordinates must be integers, got %r" % bad[0])
    if len(tokens) % 2:
        raise ValueError("odd number of coordinates (%d)" % len(tokens))
    nums = [int(t) for t in tokens]
    return list(zip(nums[0::2], nums[1::2]))


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _sign(v):
    return (v > 0) - (v < 0)


def _on_segment(p, a, b):
    """p is collinear with a-b: is it within the segment's box?"""
    return (min(a[0], b[0]) <= p[0] <= max(a[0], b[0])
            and min(a[1], b[1]) <= p[1] <= max(a[1], b[1]))


def segments_meet(a, b, c, d):
    """Closed segments a-b and c-d share at least one point (exact for ints)."""
    d1, d2 = _sign(_cross(c, d, a)), _sign(_cross(c, d, b))
    d3, d4 = _sign(_cross(a, b, c)), _sign(_cross(a, b, d))
    if d1 * d2 < 0 and d3 * d4 < 0:
        return True
    return ((d1 == 0 and _on_segment(a, c, d)) or
            (d2 == 0 and _on_segment(b, c, d)) or
            (d3 == 0 and _on_segment(c, a, b)) or
            (d4 == 0 and _on_segment(d, a, b)))


def polygon_problems(points):
    """Every rule a dot outline must meet, as readable sentences."""
    n = len(points)
    if n < MIN_DOTS or n > MAX_DOTS:
        # The other rules mean little for a polygon of the wrong size.
        return ["has %d dots (%d to %d allowed)" % (n, MIN_DOTS, MAX_DOTS)]
    problems = []
    if points[0] == points[-1]:
        problems.append("the last dot repeats the first; the outline closes "
                        "by itself, leave it out")
    for i, (x, y) in enumerate(points):
        if not (X_MIN <= x <= X_MAX and Y_MIN <= y <= Y_MAX):
            problems.append("dot %d (%d,%d) is outside x %d..%d, y %d..%d"
                            % (i + 1, x, y, X_MIN, X_MAX, Y_MIN, Y_MAX))
    for i, j in itertools.combinations(range(n), 2):
        (ax, ay), (bx, by) = points[i], points[j]
        d2 = (ax - bx) ** 2 + (ay - by) ** 2
        if d2 < MIN_SPACING ** 2:
            problems.append("dots %d and %d are %.0f units apart (at least %d)"
                            % (i + 1, j + 1, d2 ** 0.5, MIN_SPACING))
    edges = [(points[i], points[(i + 1) % n]) for i in range(n)]
    label = ["%d-%d" % (i + 1, (i + 1) % n + 1) for i in range(n)]
    for i, j in itertools.combinations(range(n), 2):
        if j == i + 1 or (i == 0 and j == n - 1):
            # Neighbours share a dot; they only go wrong by folding back.
            first, second = (edges[i], edges[j]) if j == i + 1 else (edges[j], edges[i])
            a, b = first
            c = second[1]
            if _cross(b, a, c) == 0 and ((a[0] - b[0]) * (c[0] - b[0]) +
                                          (a[1] - b[1]) * (c[1] - b[1])) > 0:
                problems.append("edges %s and %s fold back onto each other"
                                % (label[i], label[j]))
        elif segments_meet(edges[i][0], edges[i][1], edges[j][0], edges[j][1]):
            problems.append("edges %s and %s cross or touch" % (label[i], label[j]))
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    if w < MIN_WIDTH and h < MIN_HEIGHT:
        problems.append("is small: dots span %d x %d units (at least %d wide "
                        "or %d tall)" % (w, h, MIN_WIDTH, MIN_HEIGHT))
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    if abs(cx - CENTRE_X) > CENTRE_SLACK_X or abs(cy - CENTRE_Y) > CENTRE_SLACK_Y:
        problems.append("is off centre: the dots' middle is (%.0f,%.0f), keep it "
                        "within %d,%d units of (%d,%d)"
                        % (cx, cy, CENTRE_SLACK_X, CENTRE_SLACK_Y, CENTRE_X, CENTRE_Y))
    return problems


# --------------------------------------------------------------- SVG files

def _root_problems(root, view, size):
    """The root must be <svg> with viewBox "0 0 <view>" and width/height <size>."""
    if root.tag != "{%s}svg" % SVG_NS:
        return ["root element must be <svg xmlns=\"%s\">" % SVG_NS]
    problems = []
    view_box = re.split(r"[\s,]+", root.get("viewBox", "").strip())
    if view_box != ["0", "0", str(view[0]), str(view[1])]:
        problems.append("root viewBox must be \"0 0 %d %d\", is %r"
                        % (view[0], view[1], root.get("viewBox")))
    for attr, want in zip(("width", "height"), size):
        if root.get(attr) != str(want):
            problems.append("root %s must be \"%d\", is %r" % (attr, want, root.get(attr)))
    return problems


def _parse(path):
    try:
        return ET.parse(path).getroot(), None
    except ET.ParseError as e:
        return None, "is not well-formed XML: %s" % e


def read_puzzle(path):
    """(dots, problems) of one puzzle picture."""
    root, err = _parse(path)
    if err:
        return [], [err]
    problems = _root_problems(root, (DESIGN_W, DESIGN_H), (PICTURE_W, PICTURE_H))
    found = [el for el in root.iter() if el.get("id") == "dots"]
    if len(found) != 1:
        return [], problems + ["needs exactly one element with id=\"dots\", "
                               "has %d" % len(found)]
    poly = found[0]
    if poly.tag != "{%s}polygon" % SVG_NS:
        problems.append("the id=\"dots\" element must be a <polygon>")
    style = re.sub(r"\s+", "", poly.get("style", ""))
    if "display:none" not in style.split(";") and poly.get("display") != "none":
        problems.append("the dots polygon must be hidden (style=\"display:none\")")
    try:
        dots = parse_points(poly.get("points", ""))
    except ValueError as e:
        return [], problems + [str(e)]
    return dots, problems + polygon_problems(dots)


def read_icon(path):
    root, err = _parse(path)
    if err:
        return [err]
    return _root_problems(root, (ICON_SIZE, ICON_SIZE), (ICON_SIZE, ICON_SIZE))


# -------------------------------------------------------------------- plan

def plan_problems(plan):
    if not isinstance(plan, dict) or not isinstance(plan.get("categories"), list):
        return ["needs a \"categories\" list"]
    problems = []
    for key in ("exercise_only", "exercises"):
        if not isinstance(plan.get(key, []), list):
            problems.append("\"%s\" must be a list" % key)
    if problems:
        return problems
    main = plan["categories"]
    extra = plan.get("exercise_only", [])
    if not main:
        problems.append("\"categories\" is empty")
    seen_cats, seen_puzzles = set(), set()
    for cat in main + extra:
        if not isinstance(cat, dict) or not isinstance(cat.get("puzzles", []), list):
            problems.append("each category needs a name, a bg and a list of puzzles: %r" % (cat,))
            continue
        name = cat.get("name", "")
        if not isinstance(name, str) or not NAME_RE.match(name):
            problems.append("category name %r: use lower case letters, digits, _" % name)
        if not isinstance(name, str):
            continue
        if name in seen_cats:
            problems.append("category %r is listed twice" % name)
        seen_cats.add(name)
        if not cat.get("bg"):
            problems.append("category %r has no bg" % name)
        if not cat.get("puzzles"):
            problems.append("category %r has no puzzles" % name)
        for p in cat.get("puzzles", []):
            if not isinstance(p, str) or not NAME_RE.match(p):
                problems.append("puzzle name %r: use lower case letters, digits, _" % (p,))
                continue
            if (name, p) in seen_puzzles:
                problems.append("puzzle %s/%s is listed twice" % (name, p))
            seen_puzzles.add((name, p))
    for ex in plan.get("exercises", []):
        key = (ex.get("category"), ex.get("name")) if isinstance(ex, dict) else (None, None)
        if key not in seen_puzzles:
            problems.append("exercise %s/%s is not a puzzle of the plan" % key)
    return problems


# ----------------------------------------------------------------- outputs

def dots_json(groups):
    """[(category, [(bg, name, dots)])] -> text; one point per line."""
    out = ["["]
    for gi, (category, objects) in enumerate(groups):
        out.append("  {")
        out.append("    \"category\": %s," % json.dumps(category))
        out.append("    \"objects\": [")
        for oi, (bg, name, dots) in enumerate(objects):
            out.append("      {")
            out.append("        \"bg\": %s," % json.dumps(bg))
            out.append("        \"name\": %s," % json.dumps(name))
            out.append("        \"dots\": [")
            out.extend("          [%d, %d]%s" % (x, y, "," if k + 1 < len(dots) else "")
                       for k, (x, y) in enumerate(dots))
            out.append("        ]")
            out.append("      }" + ("," if oi + 1 < len(objects) else ""))
        out.append("    ]")
        out.append("  }" + ("," if gi + 1 < len(groups) else ""))
    out.append("]")
    return "\n".join(out) + "\n"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def render(svg, png, width, height):
    res = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                          "-f", "png", "-o", png, svg],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if res.returncode != 0:
        raise RuntimeError("rsvg-convert failed on %s: %s"
                           % (svg, res.stderr.decode("utf-8", "replace").strip()))
    if png_size(png) != (width, height):
        raise RuntimeError("rsvg-convert made %s at %r, not %dx%d"
                           % (png, png_size(png), width, height))


# Contact sheet layout, in pixels.
TILE_W, TILE_H = 360, 216
SHEET_MARGIN, LABEL_W, GAP, CAPTION_H = 24, 180, 16, 34
ROW_H = TILE_H + CAPTION_H + GAP
SHEET_FONT = "font-family=\"DejaVu Sans\" font-weight=\"bold\""


def sheet_svg(rows):
    """rows: [(category, bg, [(name, png_path, dots)])] -> SVG text."""
    cols = max(len(r[2]) for r in rows)
    width = 2 * SHEET_MARGIN + LABEL_W + cols * TILE_W + (cols - 1) * GAP
    height = 2 * SHEET_MARGIN + len(rows) * ROW_H - GAP
    k = TILE_W / DESIGN_W
    out = ['<svg xmlns="http://www.w3.org/2000/svg" '
           'xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d">' % (width, height, width, height),
           '<rect width="100%" height="100%" fill="#ffffff"/>']
    for ri, (category, bg, tiles) in enumerate(rows):
        y0 = SHEET_MARGIN + ri * ROW_H
        out.append('<text x="%d" y="%d" %s font-size="26" fill="#2d2a3e">%s</text>'
                   % (SHEET_MARGIN, y0 + TILE_H // 2, SHEET_FONT, category))
        out.append('<text x="%d" y="%d" %s font-size="16" fill="#6b6880">bg: %s</text>'
                   % (SHEET_MARGIN, y0 + TILE_H // 2 + 26, SHEET_FONT, bg))
        for ti, (name, png, dots) in enumerate(tiles):
            x0 = SHEET_MARGIN + LABEL_W + ti * (TILE_W + GAP)
            with open(png, "rb") as f:
                data = base64.b64encode(f.read()).decode("ascii")
            out.append('<g transform="translate(%d,%d)">' % (x0, y0))
            out.append('<rect width="%d" height="%d" rx="10" fill="#f1efe8"/>'
                       % (TILE_W, TILE_H))
            out.append('<image width="%d" height="%d" xlink:href="data:image/png;base64,%s"/>'
                       % (TILE_W, TILE_H, data))
            pts = " ".join("%.1f,%.1f" % (x * k, y * k) for x, y in dots)
            out.append('<polygon points="%s" fill="none" stroke="#e02020" '
                       'stroke-width="1.5" stroke-linejoin="round"/>' % pts)
            for i, (x, y) in enumerate(dots):
                out.append('<circle cx="%.1f" cy="%.1f" r="9" fill="#00008b"/>'
                           '<text x="%.1f" y="%.1f" %s font-size="%d" fill="#ffffff" '
                           'text-anchor="middle">%d</text>'
                           % (x * k, y * k, x * k, y * k + 3.7, SHEET_FONT,
                              10 if i < 9 else 9, i + 1))
            out.append('<text x="%d" y="%d" %s font-size="17" fill="#2d2a3e" '
                       'text-anchor="middle">%s (%d dots)</text>'
                       % (TILE_W // 2, TILE_H + 24, SHEET_FONT, name, len(dots)))
            out.append('</g>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


# -------------------------------------------------------------------- main

def rel(path):
    return os.path.relpath(path, REPO)


def collect(plan, allow_missing, art=ART):
    """Check everything; returns (categories kept, problems, warnings)."""
    problems, warnings = [], []
    kept = []
    main_names = {c["name"] for c in plan["categories"]}
    for cat in plan["categories"] + plan.get("exercise_only", []):
        name = cat["name"]
        folder = os.path.join(art, name)
        files = [(p, os.path.join(folder, p + ".svg")) for p in cat["puzzles"]]
        icon = os.path.join(folder, "icon.svg") if name in main_names else None
        wanted = [f for _, f in files] + ([icon] if icon else [])
        missing = [f for f in wanted if not os.path.isfile(f)]
        if missing and allow_missing:
            warnings.append("category %s skipped, still missing: %s"
                            % (name, ", ".join(rel(f) for f in missing)))
        elif missing:
            problems.extend("%s: missing (category %s)" % (rel(f), name) for f in missing)
        puzzles, prev = [], None
        for pname, path in files:
            if not os.path.isfile(path):
                continue
            dots, found = read_puzzle(path)
            problems.extend("%s: %s" % (rel(path), p) for p in found)
            if dots and prev and len(dots) < len(prev[1]):
                problems.append("%s: has %d dots, fewer than %s before it (%d); "
                                "puzzles grow within a category"
                                % (rel(path), len(dots), prev[0], len(prev[1])))
            if dots:
                prev = (pname, dots)
            puzzles.append((pname, path, dots))
        if icon and os.path.isfile(icon):
            problems.extend("%s: %s" % (rel(icon), p) for p in read_icon(icon))
        if os.path.isdir(folder):
            known = {p + ".svg" for p in cat["puzzles"]} | {"icon.svg"}
            for extra in sorted(set(os.listdir(folder)) - known):
                if extra.endswith(".svg"):
                    warnings.append("%s: not in the plan, ignored"
                                    % rel(os.path.join(folder, extra)))
        if not missing:
            kept.append({"name": name, "bg": cat["bg"], "puzzles": puzzles,
                         "icon": icon, "main": name in main_names})
    kept_names = {c["name"] for c in kept}
    for ex in plan.get("exercises", []):
        if ex["category"] not in kept_names and allow_missing:
            warnings.append("exercise %s/%s left out: its category is skipped"
                            % (ex["category"], ex["name"]))
    return kept, problems, warnings


def write_if_changed(src, dest):
    """Copy src to dest unless dest already holds the same bytes; True if written."""
    with open(src, "rb") as f:
        data = f.read()
    if os.path.isfile(dest):
        with open(dest, "rb") as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    with open(dest, "wb") as f:
        f.write(data)
    return True


def exercise_groups(plan, kept):
    """The exercise catalogue: plan order, neighbours of one category grouped."""
    by_name = {c["name"]: c for c in kept}
    groups = []
    for ex in plan.get("exercises", []):
        cat = by_name.get(ex["category"])
        if cat is None:
            continue
        dots = next(d for p, _, d in cat["puzzles"] if p == ex["name"])
        if groups and groups[-1][0] == cat["name"]:
            groups[-1][1].append((cat["bg"], ex["name"], dots))
        else:
            groups.append((cat["name"], [(cat["bg"], ex["name"], dots)]))
    return groups


def build(plan, kept, out_root):
    """Render and write everything under out_root; returns [(path, changed)]."""
    written = []
    with tempfile.TemporaryDirectory(prefix="puzzles-") as tmp:
        # Everything is made in a scratch folder first, so a failing
        # rsvg-convert leaves the assets as they were.
        outputs = []   # (scratch file, destination relative to out_root)
        renders = []   # (svg, scratch png, width, height)
        pngs = {}
        for cat in kept:
            for pname, path, _ in cat["puzzles"]:
                png = os.path.join(tmp, "%s-%s.png" % (cat["name"], pname))
                pngs[(cat["name"], pname)] = png
                renders.append((path, png, PICTURE_W, PICTURE_H))
                outputs.append((png, os.path.join("assets", "Images", "Things",
                                                  cat["name"], pname + ".png")))
            if cat["icon"]:
                png = os.path.join(tmp, "%s-icon.png" % cat["name"])
                renders.append((cat["icon"], png, ICON_SIZE, ICON_SIZE))
                outputs.append((png, os.path.join("assets", "Images", "Categories",
                                                  cat["name"] + ".png")))
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            list(pool.map(lambda r: render(*r), renders))

        texts = [
            (OUTPUT_DOTS, dots_json([(c["name"], [(c["bg"], p, d) for p, _, d in c["puzzles"]])
                                     for c in kept if c["main"]])),
            (OUTPUT_EXERCISES, dots_json(exercise_groups(plan, kept))),
        ]
        for dest, text in texts:
            scratch = os.path.join(tmp, os.path.basename(dest))
            with open(scratch, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            outputs.append((scratch, dest))

        if kept:
            rows = [(c["name"], c["bg"] if c["main"] else c["bg"] + ", exercises only",
                     [(p, pngs[(c["name"], p)], d) for p, _, d in c["puzzles"]])
                    for c in kept]
            sheet = os.path.join(tmp, "sheet.svg")
            with open(sheet, "w", encoding="utf-8") as f:
                f.write(sheet_svg(rows))
            png = os.path.join(tmp, "sheet.png")
            res = subprocess.run(["rsvg-convert", "-o", png, sheet],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if res.returncode != 0:
                raise RuntimeError("rsvg-convert failed on the contact sheet: %s"
                                   % res.stderr.decode("utf-8", "replace").strip())
            outputs.append((png, OUTPUT_SHEET))

        for scratch, dest in outputs:
            written.append((dest, write_if_changed(scratch, os.path.join(out_root, dest))))
    return written


def stale_pictures(kept, out_root):
    """Pictures left from puzzles that are no longer in the plan."""
    stale = []
    for cat in kept:
        folder = os.path.join(out_root, "assets", "Images", "Things", cat["name"])
        made = {p + ".png" for p, _, _ in cat["puzzles"]}
        if os.path.isdir(folder):
            stale.extend(os.path.join(folder, f) for f in sorted(os.listdir(folder))
                         if f.endswith(".png") and f not in made)
    return stale


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="check only, write nothing")
    ap.add_argument("--allow-missing", action="store_true",
                    help="skip (with a warning) categories whose pictures are not all there yet")
    ap.add_argument("--plan", default=PLAN, help=argparse.SUPPRESS)
    ap.add_argument("--art", default=ART, help=argparse.SUPPRESS)
    ap.add_argument("--out", default=REPO, help=argparse.SUPPRESS)
    opts = ap.parse_args(argv)

    try:
        with open(opts.plan, encoding="utf-8") as f:
            plan = json.load(f)
    except (OSError, ValueError) as e:
        print("%s: %s" % (rel(opts.plan), e), file=sys.stderr)
        return 1
    problems = plan_problems(plan)
    if problems:
        for p in problems:
            print("%s: %s" % (rel(opts.plan), p), file=sys.stderr)
        return 1

    kept, problems, warnings = collect(plan, opts.allow_missing, opts.art)
    for w in warnings:
        print("warning: " + w, file=sys.stderr)
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        print("build.py: %d problem%s, nothing written"
              % (len(problems), "" if len(problems) == 1 else "s"), file=sys.stderr)
        return 1

    n_puzzles = sum(len(c["puzzles"]) for c in kept)
    if opts.check:
        print("build.py: %d categories, %d puzzles checked, all fine"
              % (len(kept), n_puzzles))
        return 0
    if shutil.which("rsvg-convert") is None:
        print("rsvg-convert not found (Debian: apt-get install librsvg2-bin)",
              file=sys.stderr)
        return 1
    try:
        written = build(plan, kept, opts.out)
    except RuntimeError as e:
        print(str(e), file=sys.stderr)
        return 1
    for path in stale_pictures(kept, opts.out):
        print("warning: %s is not in the plan any more; delete it if it is not needed"
              % os.path.relpath(path, opts.out), file=sys.stderr)
    changed = sum(1 for _, c in written if c)
    print("build.py: %d categories, %d puzzles; %d files, %d written, %d already up to date"
          % (len(kept), n_puzzles, len(written), changed, len(written) - changed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
