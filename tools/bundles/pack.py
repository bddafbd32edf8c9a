#!/usr/bin/env python3
"""Packs the game's assets/ folder into the bundles of --load-type datafolder.

    python3 tools/bundles/pack.py ASSETS OUT [--page PAGE=FOLDER ...]

One zip per top-level folder of ASSETS (its name in lower case + ".zip"), and
"data.zip" for the files at the top. Each file is stored under its full
project path, "Assets/Resources/" + its path in ASSETS, case kept, so that
any unzip tool gives back the tree. OUT also gets "bundles.json", the table the
game's DataFolderHelper reads:

    {"shared": ["data.zip", ...], "pages": {"Puzzle Page": ["images.zip"]}}

Shared bundles stay open for the whole run; with --page, the folder's bundle
belongs to that page (named as pages are navigated to) and is open only
while the page is. The output is the same for the same input (fixed dates,
fixed order), and OUT keeps no bundle of an earlier run that is not made now.
"""

import argparse
import json
import os
import sys
import tempfile
import zipfile

PROJECT_FOLDER = "Assets/Resources/"
TOP_BUNDLE = "data.zip"
MANIFEST = "bundles.json"
# Already compressed: deflating them again costs time at every read for nothing.
STORED = {".png", ".jpg", ".jpeg", ".ogg"}
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


class PackError(Exception):
    pass


def bundle_name(folder):
    return folder.lower() + ".zip" if folder else TOP_BUNDLE


def entry_order(relative):
    """The game finds an asset by the first name that begins with its path:
    the picture "cat" must come before "cat-big.png" and "cat/leg.png". So a
    folder's files come before its subfolders, and files sort by the part of
    their name before the first dot, then by the rest."""
    parts = relative.split("/")
    stem, dot, rest = parts[-1].partition(".")
    return [(1, part) for part in parts[:-1]] + [(0, stem, dot + rest)]


def collect(assets):
    """{bundle name: [relative paths]} of every file under `assets`."""
    bundles = {}
    for folder, subfolders, files in os.walk(assets):
        subfolders[:] = sorted(d for d in subfolders if not d.startswith("."))
        for name in files:
            if name.startswith("."):
                continue
            relative = os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, "/")
            top = relative.split("/")[0] if "/" in relative else ""
            bundles.setdefault(bundle_name(top), []).append(relative)
    for name, files in bundles.items():
        seen = {}
        for relative in files:
            lower = relative.lower()
            if lower in seen:
                raise PackError(f"{seen[lower]} and {relative} have the same name when case is not told apart; "
                                "the game looks assets up in lower case")
            seen[lower] = relative
        files.sort(key=entry_order)
    return bundles


def write_atomically(path, write):
    folder = os.path.dirname(path)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".pack-")
    os.close(handle)
    try:
        write(temporary)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def write_bundle(path, assets, files):
    def write(temporary):
        with zipfile.ZipFile(temporary, "w") as archive:
            for relative in files:
                info = zipfile.ZipInfo(PROJECT_FOLDER + relative, FIXED_DATE)
                info.external_attr = 0o644 << 16
                extension = os.path.splitext(relative)[1].lower()
                info.compress_type = zipfile.ZIP_STORED if extension in STORED else zipfile.ZIP_DEFLATED
                with open(os.path.join(assets, relative), "rb") as source:
                    archive.writestr(info, source.read())
    write_atomically(path, write)


def parse_pages(pages, folders):
    """{page: [bundle names]} from PAGE=FOLDER words."""
    table = {}
    for word in pages:
        page, equals, folder = word.partition("=")
        if not equals or not page or not folder:
            raise PackError(f"--page needs PAGE=FOLDER, not '{word}'")
        bundle = bundle_name(folder.strip("/"))
        if bundle not in folders:
            raise PackError(f"--page {word}: the assets folder has no top-level folder '{folder}'")
        table.setdefault(page, []).append(bundle)
    return table


def pack(assets, out, pages=()):
    if not os.path.isdir(assets):
        raise PackError(f"the assets folder '{assets}' does not exist")
    bundles = collect(assets)
    page_table = parse_pages(pages, bundles)
    on_pages = {bundle for names in page_table.values() for bundle in names}
    os.makedirs(out, exist_ok=True)
    for name in sorted(bundles):
        write_bundle(os.path.join(out, name), assets, bundles[name])
    for stale in os.listdir(out):
        if stale.endswith(".zip") and stale not in bundles:
            os.unlink(os.path.join(out, stale))
    manifest = {"shared": sorted(set(bundles) - on_pages), "pages": page_table}

    def write_manifest(temporary):
        with open(temporary, "w", encoding="utf-8") as text:
            text.write(json.dumps(manifest, indent=2) + "\n")

    write_atomically(os.path.join(out, MANIFEST), write_manifest)
    return manifest


def main(argv):
    parser = argparse.ArgumentParser(description="Packs assets/ into the bundles of --load-type datafolder.")
    parser.add_argument("assets", help="the assets folder")
    parser.add_argument("out", help="the data folder to write the bundles and bundles.json to")
    parser.add_argument("--page", action="append", default=[], metavar="PAGE=FOLDER",
                        help="the top-level FOLDER's bundle is open only while PAGE is")
    arguments = parser.parse_args(argv)
    try:
        manifest = pack(arguments.assets, arguments.out, arguments.page)
    except (PackError, OSError) as error:
        print(f"pack.py: {error}", file=sys.stderr)
        return 1
    count = len(manifest["shared"]) + sum(len(names) for names in manifest["pages"].values())
    print(f"pack.py: {count} bundles in {arguments.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
