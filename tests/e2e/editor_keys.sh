#!/usr/bin/env bash
# Keys in the editor act where they were aimed, on the real program:
# - the Enter that confirms the Open dialog runs no entry rule in the table it returns to
#   (a cell of 500 from the file stays; the rules would show "Nur Werte von -200 bis 200
#   möglich");
# - "&Ok" by Alt+O acts at once: a key typed 15 ms later comes after the editor has closed,
#   not before, with the check then running inside the rule's message.
set -euo pipefail

program=${1:?usage: editor_keys.sh PATH-TO-GRALON}
for tool in Xvfb xdotool dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
require_atspi
# Enter is held below for longer than the usual repeat delay when the machine is busy: its
# repeats would reach the editor as further Enters.
start_virtual_display -ardelay 30000
start_accessibility_bus

start_program env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

xdotool mousemove --window "$window" 44 $((13 + menu)) click 1 # 3D Editor
wait_for 10 find_named '^3D Editor$' || { echo "no editor"; exit 1; }
editor=$found

# P1 = (500, 50, 10), as a file may hold it, and no line: Ok accepts these tables.
mkdir "$work/new"
printf '4\r\n3\r\n3\r\n2\r\n500\r\n\r\n50\r\n\r\n10\r\n\r\n\r\n\r\n' >"$work/new/wide.obj"
xdotool mousemove --window "$editor" 37 13 click 1 # Open
wait_for 10 find_named 'ffnen' || { echo "no file dialog"; exit 1; }
dialog=$found
wait_for 10 eval '[[ $(xdotool getwindowfocus) == "$dialog" ]]' ||
    { echo "the file dialog has no focus"; exit 1; }
# The name goes in whole, as an assistive tool puts it: typed key by key, the dialog's name
# completion could change it while it is typed.
"$python" "$(dirname "$0")/../../scripts/atspi_controls.py" "$program_pid" settext \
    "$(xdotool getwindowname "$dialog")" "$work/new/wide.obj" ||
    { echo "the file name could not be entered"; exit 1; }
# Enter held a moment, as a hand does: released once the editor has the keyboard again
# (given back here, as a window manager would).
xdotool keydown Return
wait_for 10 eval '! shown ffnen' || { echo "the file dialog stayed"; exit 1; }
focus_window "$editor"
sleep 0.3
xdotool keyup Return
sleep 0.5
shown '^Gralon$' && { echo "the file did not open"; exit 1; }
if shown '^Meldungsfenster$'; then
    echo "the Enter that confirmed the Open dialog ran the entry rules"
    exit 1
fi
echo "Open by Enter: no entry rule ran"

# On to Y of P1 and behind its "50": a 0 typed there brings the range message.
xdotool key Tab End
xdotool key --delay 15 alt+o 0
sleep 1
for box in '^Meldungsfenster$' '^Warnung$' '^Gralon$'; do
    if shown "$box"; then
        echo "a message box ($box) is open after Alt+O and 0"
        exit 1
    fi
done
shown '^3D Editor$' && { echo "the editor is still open after Alt+O"; exit 1; }
kill -0 "$program_pid" || { echo "the program ended"; exit 1; }
echo "Alt+O closed the editor at once; the 0 came after it"
