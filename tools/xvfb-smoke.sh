#!/usr/bin/env bash
# Plays the desktop game as a player would, on a virtual X display: the title screen
# shows full-screen, "2" and typed text are taken, Esc prints the banner and ends
# with 0; idle CPU on the title screen is measured. Without a display the program
# prints its graphics-failure line and ends with 0.
#
#   tools/xvfb-smoke.sh path/to/kalvora2 [screenshot.png]
#
# Needs Xvfb, xdotool and imagemagick's import. Exit status 0 when every check held.
set -u

game=$(realpath "${1:?usage: xvfb-smoke.sh path/to/kalvora2 [screenshot.png]}")
shot=${2:-}
[ -n "$shot" ] && shot=$(realpath -m "$shot")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
failures=0
xvfb=
game_pid=

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}

# A free display number.
display=99
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done
export DISPLAY=":$display"

cd "$work"
cp "$here/assets/MYFONT.DAT" .

same() { compare -metric AE "$1" "$2" null: 2>/dev/null; }
differs() { ! same "$1" "$2"; }

# Waits up to 5 s for the game to end by itself and sets rc (124 when it did not).
end_game() {
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid"
    wait "$game_pid"
    rc=124
  else
    wait "$game_pid"
    rc=$?
  fi
  game_pid=
}

# Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW).
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSendEvent(d, e.xclient.window, 0, 0, ctypes.byref(e))
x.XFlush.argtypes = [ctypes.c_void_p]
x.XFlush(d)
PY
}

# ---- Without a display -----------------------------------------------------------
DISPLAY= "$game" >nodisplay.out 2>nodisplay.err
rc=$?
check "no display: exit code 0" [ "$rc" -eq 0 ]
check "no display: graphics failure line" grep -q "Hiba a grafika inicializálásánál" nodisplay.out

# ---- Title screen, keys, Esc -------------------------------------------------------
started=$(date +%s%N)
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" >game.out 2>game.err &
game_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "Kalvora 2" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.05
done
check "window titled 'Kalvora 2 - algebrai kifejezések'" \
  [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "Kalvora 2 - algebrai kifejezések" ]
echo "      window after $((($(date +%s%N) - started) / 1000000)) ms"
sleep 1
window=$(xdotool search --onlyvisible --name "Kalvora 2" | head -1)
check "one window" [ "$(xdotool search --name "Kalvora 2" | wc -l)" -eq 1 ]
eval "$(xdotool getwindowgeometry --shell "$window")"
check "window covers the 1280x1024 screen (got ${WIDTH}x${HEIGHT})" \
  [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ]
import -window root title.png
[ -n "$shot" ] && cp title.png "$shot"
# 640 x 480 at scale 2 leaves black bars of 32 rows above and below.
bars=$(convert title.png -crop 1280x32+0+0 -format "%[fx:maxima.r+maxima.g+maxima.b]" info:)
check "black bar above the frame" [ "$bars" = "0" ]
colours=$(convert title.png -crop 1280x960+0+32 -unique-colors -format "%w" info:)
check "title screen drawn in several colours (found $colours)" [ "$colours" -ge 4 ]

# Idle on the title screen: CPU time over 10 s from /proc/<pid>/stat.
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
before=$(cpu_ticks)
sleep 10
after=$(cpu_ticks)
idle=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / 10}')
check "idle CPU on the title screen under 1 % (${idle} %)" awk -v c="$idle" 'BEGIN {exit !(c < 1)}'

# F11 gives a window and back; the game sees nothing of it.
xdotool key --window "$window" F11
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
check "F11 leaves full screen (${WIDTH}x${HEIGHT})" [ "$WIDTH" -lt 1280 ]
xdotool key --window "$window" alt+Return
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
check "Alt+Enter returns to full screen (${WIDTH}x${HEIGHT})" [ "$WIDTH" -eq 1280 ]

# Keys the title screen ignores; "2" shows the hall of fame, any key returns; Esc ends.
xdotool type --window "$window" 'xőé '
xdotool key --window "$window" Up F1
sleep 0.3
import -window root ignored.png
check "title screen unchanged by other keys" same title.png ignored.png
xdotool key --window "$window" 2
sleep 0.5
import -window root halloffame.png
check "\"2\" leaves the title screen" differs title.png halloffame.png
xdotool key --window "$window" Return
sleep 0.5
import -window root back.png
check "a key returns to the title screen" same title.png back.png
xdotool key --window "$window" Escape
end_game
check "Esc: exit code 0" [ "$rc" -eq 0 ]
check "Esc: banner on stdout" grep -q "Kalvora 2 - algebrai kifejezések" game.out

# ---- Closing the window ends the program in order ----------------------------------
SDL_AUDIODRIVER=dummy "$game" >close.out 2>close.err &
game_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "Kalvora 2" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.05
done
sleep 0.5
close_window "$window"
end_game
check "window closed: exit code 0" [ "$rc" -eq 0 ]
check "window closed: banner on stdout" grep -q "Kalvora 2 - algebrai kifejezések" close.out

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
