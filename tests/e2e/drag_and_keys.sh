#!/usr/bin/env bash
# The object by hand on the real program: a drag, a Shift drag and the wheel on the display
# change the picture, and the keys on the focused display give the same pictures again (each
# key one step, as a hold tick makes it): 10 presses of Left as a drag of 20 pixels to the
# right, 10 of Shift+Right as a Shift drag of 10 pixels, 3 of + as 3 notches of the wheel.
# Home, like "Reset", brings back the picture of the object as loaded between them.
set -euo pipefail

program=${1:?usage: drag_and_keys.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
colours=${2:?usage: drag_and_keys.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
source_dir=${3:?usage: drag_and_keys.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display

start_program "$program" "$source_dir/examples/house.obj"
# The display's centre: the display lies at 9, 41 in the client area, its centre 207, 179 on.
centre_x=$((9 + 207))
centre_y=$((menu + 41 + 179))
# Every row of the window with the object colour (light green), and how many pixels of it.
picture() {
    sleep 0.3 # the display shows its canvas with the next frame
    "$colours" "$window" 00ff00 1 2>>"$work/colours.log"
}
shown() { [[ -n $(picture) ]]; }
wait_for 20 shown || { echo "the house is not shown"; cat "$work/program.log"; exit 1; }
focus_window "$window"
at_centre() { xdotool mousemove --window "$window" "$centre_x" "$centre_y"; }
drag_by() { # DX DY: the left button held from the centre to there
    at_centre
    xdotool mousedown 1
    xdotool mousemove --window "$window" $((centre_x + $1)) $((centre_y + $2))
    xdotool mouseup 1
}
reset() {
    xdotool key Home
    [[ $(picture) == "$loaded" ]] || { echo "Home did not show the object as loaded"; exit 1; }
}
same() { # NAME FIRST SECOND
    [[ $2 != "$loaded" ]] || { echo "$1 changed nothing"; exit 1; }
    [[ $2 == "$3" ]] || { echo "$1: the keys gave another picture"; diff <(echo "$2") <(echo "$3") || true; exit 1; }
    echo "$1: $(echo "$2" | wc -l) rows of the object colour, the same by the keys"
}

# A click gives the display the keyboard; it moves nothing.
at_centre
xdotool click 1
loaded=$(picture)

drag_by 20 0
dragged=$(picture)
reset
xdotool key --delay 20 Left Left Left Left Left Left Left Left Left Left
same "drag to the right" "$dragged" "$(picture)"
reset

xdotool keydown shift
drag_by 10 0
xdotool keyup shift
shifted=$(picture)
reset
xdotool key --delay 20 shift+Right shift+Right shift+Right shift+Right shift+Right \
    shift+Right shift+Right shift+Right shift+Right shift+Right
same "Shift drag" "$shifted" "$(picture)"
reset

at_centre
xdotool click --delay 50 --repeat 3 4 # the wheel, away from the user
zoomed=$(picture)
reset
xdotool key --delay 20 plus plus plus
same "wheel" "$zoomed" "$(picture)"
kill -0 "$program_pid" || { echo "the program ended"; exit 1; }
