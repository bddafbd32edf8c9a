# Shared by ./check and ./play: install what is missing, configure, build.
# shellcheck shell=bash

DOTS_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libstb-dev nlohmann-json3-dev libsqlite3-dev libzip-dev python3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev fonts-dejavu-core
  xvfb  # an X server without a window manager, for the full-screen test
)
# Only for the browser build (scripts/web.sh, ./play --web) and its tests in
# headless Chromium (tests/web, run by ./check): a plain ./play goes without.
DOTS_WEB_PACKAGES=(emscripten chromium)

say() { printf '%s\n' "$*" >&2; }

# ensure_packages [MORE_PACKAGES...]: DOTS_PACKAGES and these.
ensure_packages() {
  local missing=() pkg
  for pkg in "${DOTS_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "Installing missing Debian packages: ${missing[*]}"
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
    else
      say "Not root and no sudo. Please run:"
      say "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
      return 1
    fi
  fi
  "${apt[@]}" update -qq >&2 || true
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure_and_build PRESET
configure_and_build() {
  local preset=$1 dir=build
  [ "$preset" = default ] || dir=build-$preset
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset"
}
