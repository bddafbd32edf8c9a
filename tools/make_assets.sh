#!/usr/bin/env bash
# Regenerates everything in assets/ that is made from sources in tools/: the
# interface art, the puzzle pictures and catalogues, and the voices. Files
# whose content does not change are left as they are.
# Needs (Debian): python3 librsvg2-bin fonts-dejavu-core espeak-ng sox libsox-fmt-all
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
for tool in rsvg-convert espeak-ng sox python3; do
  command -v "$tool" >/dev/null || { echo "make_assets: $tool is missing (see the README)" >&2; exit 1; }
done
python3 tools/art/build.py
python3 tools/puzzles/build.py
python3 tools/voices/make_voices.py
