#!/usr/bin/env bash
# The real program started with a file: a Wavefront sample under a name with a blank and an
# umlaut is shown at once, as the editor's "&Ok" would show it, and so is one whose name holds
# bytes that are no UTF-8; a damaged file gives Open's message in an error box, after which the
# window shows no object.
set -euo pipefail

program=${1:?usage: given_file.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
colours=${2:?usage: given_file.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
source_dir=${3:?usage: given_file.sh PATH-TO-GRALON PATH-TO-WINDOW-COLOURS SOURCE-DIR}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display

# Rows of the window that show the object colour (light green).
green_rows() { "$colours" "$1" 00ff00 3 2>>"$work/colours.log" | wc -l; }

stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}

given="$work/Würfel und Ikosaeder 1.obj"
cp "$source_dir/examples/icosahedron.obj" "$given"
start_program "$program" "$given"
shown() { (($(green_rows "$window") > 20)); }
wait_for 20 shown || { echo "the icosahedron is not shown"; cat "$work/program.log"; exit 1; }
if find_named '^(Gralon|Meldungsfenster|Warnung|3D Editor)$'; then
    echo "a box or the editor opened over the given file"
    exit 1
fi
echo "given Wavefront file shown: $(green_rows "$window") rows of the object colour"
stop_program

# Latin-1 "ü" and a byte that is no character at all.
given="$work/W"$'\xfc'"rfel "$'\xff'".obj"
cp "$source_dir/examples/icosahedron.obj" "$given"
start_program "$program" "$given"
wait_for 20 shown || { echo "the file named in bytes that are no UTF-8 is not shown"; exit 1; }
find_named '^(Gralon|Meldungsfenster|Warnung|3D Editor)$' && { echo "a box opened over it"; exit 1; }
echo "given file named in bytes that are no UTF-8 shown: $(green_rows "$window") rows"
stop_program

printf 'v 1 2 3\nv 1 2\n' >"$work/damaged.obj"
start_program "$program" "$work/damaged.obj"
wait_for 20 find_named '^Gralon$' || { echo "no error box for the damaged file"; exit 1; }
box=$found
echo "error box for the damaged file"
focus_window "$box"
xdotool key Return
gone() { ! xdotool search --onlyvisible --name '^Gralon$' >/dev/null 2>&1; }
wait_for 10 gone || { echo "the error box did not close"; exit 1; }
sleep 0.5
rows=$(green_rows "$window")
[[ $rows -eq 0 ]] || { echo "an object is shown after the damaged file ($rows rows)"; exit 1; }
kill -0 "$program_pid" || { echo "the program ended"; exit 1; }
echo "the program goes on with no object"
stop_program
