#!/usr/bin/env bash
# A screen reader on a point table of 1.6 M points, over the accessibility bus: the program,
# given an object file of that many points, is asked for all children of the table at once and
# for cells far down, and must answer each as it answers for a screenful, keep its memory and
# stay on the bus (accessibility_big_table.py).
set -euo pipefail

program=${1:?usage: accessibility_big_table.sh PATH-TO-GRALON}
for tool in Xvfb xdotool dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done
check="$(dirname "$0")/accessibility_big_table.py"

source "$(dirname "$0")/../../scripts/virtual-display.sh"
require_atspi
start_virtual_display
start_accessibility_bus

points="$work/1.6 M points.obj"
"$python" "$check" write "$points"
start_program env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$points"

if ! "$python" "$check" read "$program_pid"; then
    echo "--- program output"
    cat "$work/program.log"
    exit 1
fi
kill -0 "$program_pid" || { echo "the program ended"; cat "$work/program.log"; exit 1; }
