#!/usr/bin/env bash
# The game in the browser, built with Debian's Emscripten into build-web/.
#   scripts/web.sh build                      build only
#   scripts/web.sh serve [--port N] [--bind ADDRESS]
#                                             serve build-web/ (127.0.0.1:8080 unless told)
#   scripts/web.sh [--port N] [--bind ADDRESS]  both
# Serving on another address than 127.0.0.1 (a tablet on the same network)
# must be asked for with --bind, e.g. --bind 0.0.0.0.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$repo/build-web
cd "$repo"
source scripts/common.sh

# Debian's Emscripten, as PLATFORM-NOTES.md describes it: its prebuilt cache
# is read-only, so a copy of it is used; node is not Debian's, so its acorn
# is pointed at; and its tools run with the system's Python.
web_environment() {
  export EM_CACHE=$out/em-cache
  export TMPDIR=$out/tmp
  export NODE_PATH=/usr/share/nodejs
  [ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3
  mkdir -p "$TMPDIR"
  if [ ! -f "$EM_CACHE/.copied" ]; then
    say "Copying Emscripten's cache into $EM_CACHE (once)"
    rm -rf "$EM_CACHE"
    cp -r /usr/share/emscripten/cache "$EM_CACHE"
    touch "$EM_CACHE/.copied"
  fi
}

web_build() {
  ensure_packages "${DOTS_WEB_PACKAGES[@]}"
  web_environment
  if [ ! -f "$out/build.ninja" ]; then
    emcmake cmake -S "$repo" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DDOTS_BUILD_TESTS=OFF -DDOTS_BUILD_BENCHMARKS=OFF >/dev/null
  fi
  cmake --build "$out"
}

web_serve() {
  local port=8080 bind=127.0.0.1
  while [ $# -gt 0 ]; do
    case $1 in
      --port) port=$2; shift 2 ;;
      --bind) bind=$2; shift 2 ;;
      *) say "web.sh: unknown option $1"; exit 2 ;;
    esac
  done
  [ -f "$out/dots.wasm" ] || { say "web.sh: nothing built in $out yet (scripts/web.sh build)"; exit 2; }
  say "The game is at http://$bind:$port/ (Ctrl+C stops the server)"
  if [ "$bind" != 127.0.0.1 ] && [ "$bind" != localhost ]; then
    say "Other devices reach it at this machine's address on the network, port $port."
    say "Browsers keep it offline (service worker) only from https or from localhost."
  fi
  exec python3 -m http.server "$port" --bind "$bind" --directory "$out"
}

case ${1:-} in
  build) web_build ;;
  serve) shift; web_serve "$@" ;;
  *) web_build; web_serve "$@" ;;
esac
