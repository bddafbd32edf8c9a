#!/usr/bin/env bash
# The three resource stores side by side: the assets folder, the raw bytes of
# its picture files (--load-type bytes) and the packed bundles of the data
# folder (--load-type datafolder, bundles/ beside the binary, made by the
# build). For each: whole-process start-up to the first drawn frame (written
# as PNG), and a whole headless autoplay of every puzzle. Prints the median,
# fastest and slowest of N runs of each (default 10 and 3).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${DOTS_BINARY:-$root/build/dots}"
bundles="${DOTS_BUNDLES:-$(dirname "$binary")/bundles}"
starts="${1:-10}"
plays="${2:-3}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
[ -f "$bundles/bundles.json" ] || { echo "no bundles in $bundles (build the dots_bundles target)" >&2; exit 2; }

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
# measure RUNS ARGUMENTS...: median, fastest, slowest wall time in ms
measure() {
  local runs=$1 times=() start end
  shift
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$binary" --data-dir "$scratch/data" --assets "$root/assets" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  local sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "median $(ms "${sorted[$((runs / 2))]}") ms, fastest $(ms "${sorted[0]}") ms, slowest $(ms "${sorted[$((runs - 1))]}") ms"
}

for store in default bytes datafolder; do
  options=(--load-type "$store")
  [ "$store" = datafolder ] && options+=(--data-folder "$bundles")
  echo "$store: start-up to first frame, $starts runs: $(measure "$starts" "${options[@]}" --headless --frames 1 \
    --size 1920x1200 --no-splash --screenshot "$scratch/first.png")"
  echo "$store: whole autoplay, $plays runs: $(measure "$plays" "${options[@]}" --headless --autoplay --seed 1)"
done
