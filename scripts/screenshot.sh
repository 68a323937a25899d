#!/usr/bin/env bash
# Builds Gralon (release), starts it on a virtual X server, loads examples/house.obj through
# the editor's Open and OK, turns it with the hold buttons, and writes a picture of the main
# window to docs/screenshot.png. Without xdotool steps that work, the picture shows the
# window as it starts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! command -v import >/dev/null; then
    # ImageMagick's import takes the picture of one X window.
    [[ $(id -u) -eq 0 ]] && sudo= || sudo=sudo
    $sudo apt-get install -y -qq --no-install-recommends imagemagick
fi

cmake --preset release >/dev/null
cmake --build --preset release --target gralon

source scripts/virtual-display.sh
start_virtual_display

build/release/viewer/gralon >"$work/program.log" 2>&1 &
stop_at_exit $!
find_window() { window=$(xdotool search --onlyvisible --name '^3D Gralon V1\.0 $' 2>/dev/null | head -n1); [[ -n $window ]]; }
window=
wait_for 30 find_window || { echo "no main window"; cat "$work/program.log"; exit 1; }

# The first paint has happened once the display shows its background.
painted() {
    import -window "$window" "$work/shot.png" 2>/dev/null &&
        [[ $(convert "$work/shot.png" -format '%[pixel:p{200,200}]' info:) == *"(0,0,0)"* ]]
}
wait_for 10 painted || true

# Everything below goes through the program's own controls, as a user would.
menu_height=$(($(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x//p') - 434))
click_client() { xdotool mousemove --window "$window" "$1" $(($2 + menu_height)) click 1; }
hold_client() {
    xdotool mousemove --window "$window" "$1" $(($2 + menu_height)) mousedown 1
    sleep "$3"
    xdotool mouseup 1
}
find_named() { found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1); [[ -n $found ]]; }

load_and_turn() {
    click_client 44 13 # "3D Editor"
    wait_for 10 find_named '^3D Editor$' || return 1
    local editor=$found
    xdotool mousemove --window "$editor" 37 13 click 1 # Open
    wait_for 10 find_named 'ffnen' || return 1
    xdotool type --delay 5 "$PWD/examples/house.obj"
    xdotool key Return
    sleep 0.5
    xdotool mousemove --window "$editor" 124 304 click 1 # "&Ok"
    sleep 0.5
    # Rotation step 20 degrees, delay 100 ms, then two turns about Y and one about X.
    click_client $((536 + 8 + 28)) $((34 + 129 + 10))
    xdotool key End BackSpace BackSpace BackSpace 2 0
    click_client $((536 + 2 + 40)) $((34 + 181 + 8))
    xdotool key End
    hold_client $((432 + 16 + 16)) $((34 + 22 + 16)) 0.25 # YRotateLeft
    hold_client $((432 + 16 + 16)) $((34 + 54 + 16)) 0.15 # xRotateUp
    xdotool mousemove --window "$window" 300 $((menu_height + 220))
    sleep 0.3
}
load_and_turn || echo "could not load the sample object; the picture shows the empty window"

mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
