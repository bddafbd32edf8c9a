#!/usr/bin/env bash
# Renders the game's icon for the desktop's hicolor theme, from the same
# drawing as its icon in the app catalogue (tools/art/src/icons/dots.svg).
# The PNGs are committed; run this again after the drawing changes.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
id=com.littleowl.dots
source=tools/art/src/icons/dots.svg
for size in 48 128 256 512; do
  out=packaging/icons/${size}x${size}/apps/$id.png
  mkdir -p "$(dirname "$out")"
  rsvg-convert --width "$size" --height "$size" "$source" --output "$out.new"
  # Unchanged pictures keep their file, so a rerun changes nothing.
  if cmp -s "$out.new" "$out"; then rm "$out.new"; else mv "$out.new" "$out"; fi
done
echo "icons: packaging/icons/{48,128,256,512}x*/apps/$id.png from $source"
