#!/usr/bin/env bash
# Starts the real program on a virtual X server, checks its main window, opens the About
# box with "&Info" (Alt+H, I) and ends the program with "&Beenden" (Alt+D, B).
set -euo pipefail

program=${1:?usage: start_and_quit.sh PATH-TO-GRALON}
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
stop_at_exit "$program_pid"

find_window() { window=$(xdotool search --name '^3D Gralon V1\.0 $' 2>/dev/null | head -n1); [[ -n $window ]]; }
window=
wait_for 60 find_window || { echo "no main window"; cat "$work/program.log"; exit 1; }

title=$(xdotool getwindowname "$window")
[[ $title == "3D Gralon V1.0 " ]] || { echo "title is '$title'"; exit 1; }

# Without a window manager the X window is the client area: the menu bar above 632 x 434.
info=$(xwininfo -id "$window")
width=$(sed -n 's/^ *Width: *//p' <<<"$info")
height=$(sed -n 's/^ *Height: *//p' <<<"$info")
menu=$((height - 434))
echo "window ${width} x ${height}, menu bar ${menu} pixels"
[[ $width -eq 632 ]] || { echo "width $width, expected 632"; exit 1; }
((menu >= 10 && menu <= 60)) || { echo "height $height leaves no menu bar above 434"; exit 1; }

visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }

# "&Info" opens the About box beside the main window; it must not keep the program alive.
focus_window "$window"
xdotool key alt+h
wait_for 10 eval '(($(visible_windows) >= 2))' || { echo "Alt+H opened no menu"; exit 1; }
xdotool key i
about_shown() { xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1; }
wait_for 10 about_shown || { echo "no About box"; exit 1; }
echo "About box shown"

focus_window "$window"
xdotool key alt+d
wait_for 10 eval '(($(visible_windows) >= 3))' || { echo "Alt+D opened no menu"; exit 1; }
xdotool key b

ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 20 ended || { echo "the program did not end after Beenden"; exit 1; }
wait "$program_pid" && status=0 || status=$?
program_pid=
[[ $status -eq 0 ]] || { echo "exit status $status"; cat "$work/program.log"; exit 1; }
echo "ended by Beenden"
