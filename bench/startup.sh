#!/usr/bin/env bash
# Whole-process start-up, headless (game time runs as fast as the work allows):
# - from exec to the end of a one-frame run: everything up to the first frame
#   (the splash) built, and then drawn and written as a PNG (most of which is
#   the PNG's compression);
# - from exec to the start page running, 3.5 s of splash in game time later:
#   what this costs in wall time is the work beyond the splash's own time.
# Prints the median, fastest and slowest of N runs of each.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${DOTS_BINARY:-$root/build/dots}"
runs="${1:-20}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
measure() {
  local label=$1
  shift
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$binary" --headless --size 1920x1200 --data-dir "$scratch/data" --assets "$root/assets" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  local sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "$label, $runs runs: median $(ms "${sorted[$((runs / 2))]}") ms," \
    "fastest $(ms "${sorted[0]}") ms, slowest $(ms "${sorted[$((runs - 1))]}") ms"
}
measure "start-up to the first frame built (the splash)" --frames 1
measure "start-up to the first frame drawn and written as PNG" --frames 1 --screenshot "$scratch/first.png"
# The start page runs at 3.5 s of game time (at most a fixed step later).
measure "start-up to the start page running (wall time for 3.52 s of game time)" --seconds 3.52
