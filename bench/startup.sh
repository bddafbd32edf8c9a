#!/usr/bin/env bash
# Whole-process start-up: from exec to the end of a headless run that draws
# its first frame with the first puzzle shown (and writes it as a PNG, which
# is part of the time). Prints the median, fastest and slowest of N runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${DOTS_BINARY:-$root/build/dots}"
runs="${1:-20}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$binary" --headless --frames 1 --size 1920x1200 --data-dir "$scratch/data" --assets "$root/assets" \
    --screenshot "$scratch/first.png" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
echo "start-up to first drawn frame, $runs runs: median $(ms "${sorted[$((runs / 2))]}") ms," \
  "fastest $(ms "${sorted[0]}") ms, slowest $(ms "${sorted[$((runs - 1))]}") ms"
