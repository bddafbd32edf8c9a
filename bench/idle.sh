#!/usr/bin/env bash
# What the game costs in a window while a child looks at a puzzle: whole-process
# CPU with the puzzle untouched and with a finger (the mouse) dragging in
# circles from the first dot, private memory, and the time from launch to the first frame on
# screen. Runs on its own virtual screen (Xvfb, 1280x800, no GPU: the game
# draws with SDL's software renderer; SDL_RENDER_DRIVER=opengl bench/idle.sh
# measures it on Mesa's software OpenGL instead), sound off.
#
#   bench/idle.sh [BINARY...]     default: build/dots; several binaries are
#                                 measured in one run, one after the other
#   IDLE_SECONDS=10 DRAG_SECONDS=10 LAUNCHES=7 bench/idle.sh
#
# CPU is (utime + stime) of every thread over the window, from /proc/PID/stat;
# private memory is Private_Dirty from /proc/PID/smaps_rollup (the anonymous
# pages are part of it and shown beside it). The first frame is the moment a
# pixel of the window turns from the black screen to a picture, polled on the
# X server every half millisecond; the figure is the median of LAUNCHES starts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
idle_seconds="${IDLE_SECONDS:-10}"
drag_seconds="${DRAG_SECONDS:-10}"
launches="${LAUNCHES:-7}"
# Past the splash (3.5 s and its 0.3 s fade), the slide to the puzzle page
# and the hand that shows the first drag once (6 s later in the default hint
# mode, for about 4 s): from then on the puzzle waits untouched.
settle_seconds=15
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$root/build/dots")

missing=()
command -v Xvfb >/dev/null || missing+=("xvfb")
command -v xdotool >/dev/null || missing+=("xdotool")
command -v python3 >/dev/null || missing+=("python3")
python3 -c 'import ctypes.util, sys; sys.exit(0 if ctypes.util.find_library("X11") else 1)' 2>/dev/null ||
  missing+=("libx11-6")
if [ ${#missing[@]} -gt 0 ]; then
  echo "idle.sh needs these Debian packages: ${missing[*]} (apt-get install ${missing[*]})" >&2
  exit 2
fi
for binary in "${binaries[@]}"; do
  [ -x "$binary" ] || { echo "idle.sh: no program at $binary (build it first)" >&2; exit 2; }
done

scratch="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# A free display number; -br gives a black screen, so the first frame stands out.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
setsid Xvfb ":$display" -screen 0 1280x800x24 -br -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

# Reads the screen through Xlib: `first-frame CMD...` starts CMD and prints the
# milliseconds until a pixel of the screen is lit; `first-dot` prints where the
# first dot (the orange one, which a drag must start on to draw a line) is on
# the screen, the screen's centre when none is seen.
cat >"$scratch/screen.py" <<'PY'
import ctypes, subprocess, sys, time
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.POINTER(ctypes.c_int)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint32))]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
width, height = 1280, 800
def image(px, py, w, h):
    found = x.XGetImage(display, root, px, py, w, h, 0xFFFFFFFF, 2)  # ZPixmap
    return ctypes.cast(found, ctypes.POINTER(XImage)).contents if found else None
def lit():
    for px, py in ((640, 400), (100, 100), (1180, 700)):
        pixel = image(px, py, 1, 1)
        if pixel and pixel.data[0] & 0xFFFFFF:
            return True
    return False
def first_frame(command):
    start = time.monotonic()
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not lit():
        if game.poll() is not None:
            sys.exit("the game ended before it showed a frame")
        time.sleep(0.0005)
    print("%.1f" % ((time.monotonic() - start) * 1000))
    game.terminate()
    game.wait()
def orange():
    screen = image(0, 0, width, height)
    pixels = ctypes.cast(screen.data, ctypes.POINTER(ctypes.c_uint32 * (width * height))).contents
    xs = ys = count = 0
    for i in range(0, width * height, 3):
        p = pixels[i]
        if p >> 16 & 255 > 230 and 110 < p >> 8 & 255 < 190 and p & 255 < 60:
            xs += i % width
            ys += i // width
            count += 1
    return (xs // count, ys // count) if count > 20 else None
def first_dot():
    for _ in range(10):  # the dot may be in the middle of an animation
        found = orange()
        if found:
            break
        time.sleep(0.1)
    print("%d %d" % (found or (width // 2, height // 2)))
if sys.argv[1] == "first-frame":
    first_frame(sys.argv[2:])
else:
    first_dot()
PY

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core used by the process over `seconds`, while "$@" runs (or sleeps).
cpu_percent() {
  local pid=$1 seconds=$2
  shift 2
  local before after started ended
  before=$(cpu_ticks "$pid")
  started=$(date +%s%N)
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  after=$(cpu_ticks "$pid")
  ended=$(date +%s%N)
  awk -v t=$((after - before)) -v hz="$ticks" -v ns=$((ended - started)) 'BEGIN { printf "%.1f", 100 * t / hz / (ns / 1e9) }'
}
private_mib() { awk '/^Private_Dirty:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }
anonymous_mib() { awk '/^Anonymous:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }

# From the first dot, circles of radius 150 around the screen's centre, about
# 60 moves a second: the line from the dot follows the finger.
circle_moves() {
  awk -v steps=$(($1 * 60)) 'BEGIN {
    for (i = 0; i <= steps; i++) {
      a = i * 6.2831853 / 60
      printf "mousemove %d %d sleep 0.0166\n", 640 + 150 * cos(a), 400 + 150 * sin(a)
    }
  }'
}
drag() {
  read -r dot_x dot_y < <(python3 "$scratch/screen.py" first-dot)
  xdotool mousemove "$dot_x" "$dot_y" sleep 0.1 mousedown 1 sleep 0.1 $(cat "$scratch/moves") mouseup 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-40s %12s %12s %14s %12s %16s\n' "program" "idle CPU %" "drag CPU %" "private MiB" "anon MiB" "first frame ms"
for binary in "${binaries[@]}"; do
  data="$scratch/data"
  rm -rf "$data"
  for _ in $(seq "$launches"); do
    python3 "$scratch/screen.py" first-frame "$binary" --data-dir "$data" --assets "$root/assets"
  done >"$scratch/launches"
  first=$(median <"$scratch/launches")

  # A first launch: from the fourth one on the rate prompt would cover the puzzle.
  rm -rf "$data"
  "$binary" --data-dir "$data" --assets "$root/assets" --puzzle animals/cat >"$scratch/game.log" 2>&1 &
  game_pid=$!
  sleep "$settle_seconds"
  idle=$(cpu_percent "$game_pid" "$idle_seconds")
  private=$(private_mib "$game_pid")
  anonymous=$(anonymous_mib "$game_pid")
  circle_moves "$drag_seconds" >"$scratch/moves"
  drag=$(cpu_percent "$game_pid" "$drag_seconds" drag)
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  printf '%-40s %12s %12s %14s %12s %16s\n' "$binary" "$idle" "$drag" "$private" "$anonymous" "$first"
done
