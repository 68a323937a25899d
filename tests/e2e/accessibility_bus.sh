#!/usr/bin/env bash
# The real program as a screen reader finds it: started on a virtual X server with a session
# bus and the accessibility bus, it is read over that bus by accessibility_bus.py.
set -euo pipefail

program=${1:?usage: accessibility_bus.sh PATH-TO-GRALON}
for tool in Xvfb xdotool dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done
# Debian's Python, for which python3-gi and gir1.2-atspi-2.0 are built.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "missing Atspi for $python: run scripts/install-deps.sh"; exit 1; }

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display
start_accessibility_bus

start_program env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"

if ! "$python" "$(dirname "$0")/accessibility_bus.py" "$program_pid"; then
    echo "--- program output"
    cat "$work/program.log"
    exit 1
fi
kill -0 "$program_pid" || { echo "the program ended"; cat "$work/program.log"; exit 1; }
