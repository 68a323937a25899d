#!/usr/bin/env bash
# Builds the tick-rate tool (release) and runs it on a virtual X server: the main window
# turning limits.obj (3,000 lines) and then an object of 100,000 lines in the demo at 1 ms,
# each against a bare 1 ms timer measured just before, and the memory; a summary of the
# ticks per second ends the output. Arguments go to the tool, e.g.
# --tick_seconds=600 --tick_rounds=1 --rss_every=30 --benchmark_filter='Bare|Limits'.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target TickRateBench

source scripts/virtual-display.sh
start_virtual_display
export QT_QPA_PLATFORM=xcb

build/release/bench/TickRateBench "$@"
