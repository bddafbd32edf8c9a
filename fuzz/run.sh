#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer + AddressSanitizer +
# UndefinedBehaviorSanitizer) in build-fuzz/ (or $DOTS_FUZZ_BUILD) and runs
# each one for a short while on its seed corpus. By default the run is a fixed
# number of inputs from a fixed seed, so ./check gives the same answer on every
# machine; set DOTS_FUZZ_SECONDS for an open-ended search of that many seconds
# per target.
# New inputs go to a temporary folder, so the committed seeds stay small.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOTS_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${DOTS_FUZZ_SECONDS:-}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDOTS_FUZZ=ON -DDOTS_BUILD_TESTS=OFF -DDOTS_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target audio_decode_fuzz image_decode_fuzz catalogue_fuzz appsdata_fuzz font_fuzz bundle_fuzz

found="$(mktemp -d)"
trap 'rm -rf "$found"' EXIT
# Crash reproducers land in build-fuzz/ for inspection.
cd "$build"
# Fonts are slow per input: the seeds include the game's own font (700 KB).
declare -A runs=([audio]=10000 [image]=100000 [catalogue]=100000 [appsdata]=100000 [font]=10000 [bundle]=30000)
declare -A binaries=([audio]=audio_decode_fuzz [image]=image_decode_fuzz [catalogue]=catalogue_fuzz
  [appsdata]=appsdata_fuzz [font]=font_fuzz [bundle]=bundle_fuzz)
# Room for inputs nested thousands deep, where recursion over a value overflows.
declare -A lengths=([catalogue]=65536 [appsdata]=65536)
for target in audio image catalogue appsdata font bundle; do
  mkdir -p "$found/$target"
  if [ -n "$seconds" ]; then limit=(-max_total_time="$seconds"); else limit=(-seed=1 -runs="${runs[$target]}"); fi
  dict=()
  if [ -f "$root/fuzz/$target.dict" ]; then dict=(-dict="$root/fuzz/$target.dict"); fi
  length=()
  if [ -n "${lengths[$target]:-}" ]; then length=(-max_len="${lengths[$target]}"); fi
  "$build/fuzz/${binaries[$target]}" "${limit[@]}" "${dict[@]}" "${length[@]}" -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 "$found/$target" "$root/fuzz/corpus/$target"
done
