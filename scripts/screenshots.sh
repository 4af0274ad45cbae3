#!/usr/bin/env bash
# Makes the README's screenshots from the game itself, under a virtual X
# server: the language screen, the title and the front end's main menu.  Run it
# after a change that shows; it writes docs/screenshots/*.png.
#   scripts/screenshots.sh [install folder]   (default: build/play/install)
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
install=$(cd "${1:-$root/build/play/install}" && pwd)
out=$root/docs/screenshots
for tool in Xvfb xdotool xdpyinfo import; do
  command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 2; }
done
[ -x "$install/touchline" ] || { echo "screenshots.sh: no game in $install (run scripts/play.sh first)" >&2; exit 2; }
mkdir -p "$out"

# A free display number, then the server.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A fresh copy of the install, so the language is asked for again and the
# player's own settings stay untouched.
cp -r "$install/." "$work/"
sed -i "s|^installdir=.*|installdir=$work/|" "$work/registry.ini"
rm -f "$work/.touchline.lock"
"$work/touchline" >"$work/log.txt" 2>&1 &
game=$!

window() { xdotool search --sync --onlyvisible --name '^Touchline$' | head -n 1; }
# The window's area of the screen (a grab of the window alone can miss what
# OpenGL drew into it).
grab() {
  eval "$(xdotool getwindowgeometry --shell "$(window)")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}
key() { xdotool key --window "$(window)" "$1"; }
# waitfor FX [KEY [CALM]]: grabs the window until the ImageMagick expression
# FX holds for it (pressing KEY between grabs, but not while the expression
# CALM holds: the screen wanted is fading in, and the key would leave it),
# for at most 90 seconds.
waitfor() {
  for _ in $(seq 45); do
    grab "$work/now.png"
    [ "$(convert "$work/now.png" -format "%[fx:$1 ? 1 : 0]" info:)" = 1 ] && return 0
    if [ -n "${2:-}" ] && [ "$(convert "$work/now.png" -format "%[fx:${3:-0} ? 1 : 0]" info:)" = 0 ]; then
      key "$2"
    fi
    sleep 2
  done
  echo "screenshots.sh: the screen never showed ($1); the game's log:" >&2
  cat "$work/log.txt" >&2
  exit 1
}
shot() { cp "$work/now.png" "$out/$1.png"; echo "wrote docs/screenshots/$1.png"; }

# The language screen: a lit panel on black.
waitfor "mean > 0.02"
sleep 1; waitfor "mean > 0.02"
shot language
key Return
# Logo screens and the opening movie (decide skips what may be skipped),
# then the title: the pitch reaches its bottom left corner.
title="p{w*0.05,h*0.95}.g > 0.3 && p{w*0.05,h*0.95}.r < 0.3"
fading="p{w*0.05,h*0.95}.g > 2 * p{w*0.05,h*0.95}.r + 0.05"
waitfor "$title" Return "$fading"
sleep 2; waitfor "$title"
shot title
# Start: the front end, its header band (blue) over the main menu, whose
# entries' names sit on a lighter band across the middle of the screen (at
# its left edge, clear of the carousel's pictures above it).
key space
sleep 3; waitfor "p{w*0.03,h*0.45}.r > p{w*0.03,h*0.65}.r + 0.08 && p{w*0.5,h*0.04}.b > p{w*0.5,h*0.04}.r + 0.1"
shot front_end
