#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer + AddressSanitizer +
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one for a short
# time on its seed corpus. New inputs it finds go to a temporary folder, so
# the committed seeds stay small. DOTS_FUZZ_SECONDS overrides the time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${DOTS_FUZZ_SECONDS:-15}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDOTS_FUZZ=ON -DDOTS_BUILD_TESTS=OFF -DDOTS_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target audio_decode_fuzz image_decode_fuzz

found="$(mktemp -d)"
trap 'rm -rf "$found"' EXIT
# Crash reproducers land in build-fuzz/ for inspection.
cd "$build"
for target in audio image; do
  mkdir -p "$found/$target"
  "$build/fuzz/${target}_decode_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 "$found/$target" "$root/fuzz/corpus/$target"
done
