#!/usr/bin/env bash
# Builds the tick-rate tool (release) and runs it on a virtual X server: the main window
# with limits.obj turning in the demo at 1 ms against a bare 1 ms timer, and the memory.
# Arguments go to the tool, e.g. --tick_seconds=600 --tick_rounds=1 --rss_every=30.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target TickRateBench

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
tries=200
while [[ ! -s $work/display ]] && ((tries-- > 0)); do sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb

build/release/bench/TickRateBench "$@"
