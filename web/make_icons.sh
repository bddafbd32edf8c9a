#!/usr/bin/env bash
# Renders the page's icons from the game's icon (tools/art/src/icons/dots.svg):
# 192 and 512 pixels as they are, and a "maskable" 512 whose drawing stays
# inside the circle that phones may cut it to, on the page's colour. The
# PNGs are committed; run this again after the drawing changes.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD/tools/art/src/icons/dots.svg
for size in 192 512; do
  rsvg-convert --width "$size" --height "$size" "$source" --output "web/icons/icon-$size.png"
done
# rsvg-convert reads no files an SVG names: the drawing goes in as data.
frame=$(mktemp --suffix=.svg)
trap 'rm -f "$frame"' EXIT
picture=$(base64 -w0 web/icons/icon-512.png)
cat >"$frame" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512">
  <rect width="512" height="512" fill="#f5f2e6"/>
  <image x="76" y="76" width="360" height="360" xlink:href="data:image/png;base64,$picture"/>
</svg>
SVG
rsvg-convert --width 512 --height 512 "$frame" --output web/icons/icon-maskable-512.png
echo "icons: web/icons/icon-{192,512,maskable-512}.png from $source"
