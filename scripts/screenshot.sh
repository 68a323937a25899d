#!/usr/bin/env bash
# Builds Gralon (release), starts it on a virtual X server, loads examples/house.obj through
# the editor's Open and OK, turns it with the hold buttons, and writes a picture of the main
# window to docs/screenshot.png. It finds every control it clicks by its name on the
# accessibility bus, at the place the program reports for it (scripts/atspi_controls.py).
# Without steps that work, the picture shows the window as it starts.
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
start_accessibility_bus

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/release/viewer/gralon >"$work/program.log" 2>&1 &
program=$!
stop_at_exit $program

main='3D Gralon V1.0 '
controls() { /usr/bin/python3 scripts/atspi_controls.py "$program" "$@"; }
controls wait "$main" || { echo "no main window"; cat "$work/program.log"; exit 1; }
window=$(xdotool search --onlyvisible --name '^3D Gralon V1\.0 $' | head -n1)

# The first paint has happened once the display shows its background.
painted() {
    import -window "$window" "$work/shot.png" 2>/dev/null &&
        [[ $(convert "$work/shot.png" -format '%[pixel:p{200,200}]' info:) == *"(0,0,0)"* ]]
}
wait_for 10 painted || true

# Everything below goes through the program's own controls, as a user would.
# press WINDOW CONTROL [SECONDS]: a click, or the mouse button held that long.
press() {
    local place x y
    place=$(controls centre "$1" "$2") || return 1
    read -r x y <<<"$place"
    xdotool mousemove "$x" "$y" mousedown 1
    sleep "${3:-0.05}"
    xdotool mouseup 1
}

load_and_turn() {
    press "$main" "3D Editor"
    controls wait "3D Editor" || return 1
    press "3D Editor" "Öffnen"
    controls wait "Öffnen" || return 1
    xdotool type --delay 5 "$PWD/examples/house.obj"
    xdotool key Return
    sleep 0.5
    press "3D Editor" "Ok"
    sleep 0.5
    # Rotation step 20 degrees, delay 100 ms, then two turns about Y and one about X.
    press "$main" "Drehwinkel:"
    xdotool key End BackSpace BackSpace BackSpace 2 0
    press "$main" "Verzögerung:"
    xdotool key End
    press "$main" "Y-Rotation links" 0.25
    press "$main" "X-Rotation auf" 0.15
    xdotool mousemove 0 0 # off the window, so that no button shows the pointer over it
    sleep 0.3
}
load_and_turn || echo "could not load the sample object; the picture shows the empty window"

mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
