#!/usr/bin/env bash
# With "Spur" checked, the load after the editor's "&Ok" leaves two pictures: the object with
# z as typed and with z negated. Both must still be on the screen once the editor has gone.
# The object, typed into the editor, is one horizontal line at y = 100, z = 100: drawn 91
# pixels above the display's centre as typed and 111 pixels above it with z negated.
set -euo pipefail

program=${1:?usage: trail_after_ok.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS}
colours=${2:?usage: trail_after_ok.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display

start_program "$program"
click_client() { xdotool mousemove --window "$window" "$1" $(($2 + menu)) click 1; }

# Rows of the window that show a long run of the object colour (light green).
green_rows() { "$colours" "$window" 00ff00 150 2>>"$work/colours.log" | cut -d' ' -f1 | tr '\n' ' '; }

click_client $((536 + 8 + 20)) $((34 + 301 + 8)) # Spur
click_client 44 13                               # 3D Editor
wait_for 10 find_named '^3D Editor$' || { echo "no editor"; exit 1; }
editor=$found
focus_window "$editor"
# P1 = (-100, 100, 100), P2 = (100, 100, 100), each confirmed with Enter; then Tab past Z of
# the input row P3 into the line table, and L1 = (1, 2).
xdotool key --delay 20 minus 1 0 0 Tab 1 0 0 Tab 1 0 0 Return 1 0 0 Tab 1 0 0 Tab 1 0 0 Return \
    Tab Tab Tab 1 Tab 2 Return
sleep 0.5
xdotool mousemove --window "$editor" 124 304 click 1 # &Ok
gone() { ! xdotool search --onlyvisible --name '^3D Editor$' >/dev/null 2>&1; }
wait_for 10 gone || { echo "the editor did not close"; exit 1; }
sleep 1

# The display's centre row is 179 below its top, which is 41 below the client area's.
typed=$((menu + 41 + 179 - 91))
negated=$((menu + 41 + 179 - 111))
rows=$(green_rows)
echo "rows with the object colour: $rows(expected $negated and $typed)"
[[ " $rows" == *" $negated "* ]] || { echo "the picture with z negated is missing"; exit 1; }
[[ " $rows" == *" $typed "* ]] || { echo "the picture with z as typed is lost"; exit 1; }
echo "both pictures stay"
