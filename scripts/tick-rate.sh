#!/usr/bin/env bash
# Builds the tick-rate tool (release) and runs it on a virtual X server: the main window
# with limits.obj turning in the demo at 1 ms against a bare 1 ms timer, and the memory.
# Arguments go to the tool, e.g. --tick_seconds=600 --tick_rounds=1 --rss_every=30.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target TickRateBench

source scripts/virtual-display.sh
start_virtual_display
export QT_QPA_PLATFORM=xcb

build/release/bench/TickRateBench "$@"
