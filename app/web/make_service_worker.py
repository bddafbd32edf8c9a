#!/usr/bin/env python3
"""Writes the page's service worker: TEMPLATE with the list of every file the
page needs offline and a version made from their contents, so that a new
build replaces the kept copies and an unchanged one keeps them.

    make_service_worker.py web/service-worker.js build-web
"""
import hashlib
import json
import pathlib
import sys

# What the page loads, besides the icons.
PAGE_FILES = ["index.html", "dots-page.js", "dots-page.css", "dots.webmanifest", "dots.js", "dots.wasm",
              "dots.data", "dots-data.js"]


def main():
    template, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = [name for name in PAGE_FILES if (out / name).is_file()]
    missing = sorted(set(PAGE_FILES) - set(files))
    if missing:
        sys.exit("make_service_worker.py: missing in %s: %s" % (out, ", ".join(missing)))
    files += sorted(str(path.relative_to(out)) for path in (out / "icons").glob("*.png"))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    text = template.read_text()
    text = text.replace("__DOTS_VERSION__", digest.hexdigest()[:16])
    # "./" stands for the page itself, which the address without index.html asks for.
    text = text.replace("__DOTS_FILES__", json.dumps(["./"] + files))
    target = out / "service-worker.js"
    if not target.is_file() or target.read_text() != text:
        target.write_text(text)


if __name__ == "__main__":
    main()
