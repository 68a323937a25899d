#!/usr/bin/env bash
# The real program as a screen reader finds it: started on a virtual X server with a session
# bus and the accessibility bus, it is read over that bus by accessibility_bus.py.
set -euo pipefail

program=${1:?usage: accessibility_bus.sh PATH-TO-GRALON}
for tool in Xvfb xdotool dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
require_atspi
start_virtual_display
start_accessibility_bus

start_program env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"

if ! "$python" "$(dirname "$0")/accessibility_bus.py" "$program_pid"; then
    echo "--- program output"
    cat "$work/program.log"
    exit 1
fi
kill -0 "$program_pid" || { echo "the program ended"; cat "$work/program.log"; exit 1; }
