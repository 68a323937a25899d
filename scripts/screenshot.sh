#!/usr/bin/env bash
# Builds Gralon (release), starts it on a virtual X server and writes a picture of its main
# window to docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! command -v import >/dev/null; then
    # ImageMagick's import takes the picture of one X window.
    [[ $(id -u) -eq 0 ]] && sudo= || sudo=sudo
    $sudo apt-get install -y -qq --no-install-recommends imagemagick
fi

cmake --preset release >/dev/null
cmake --build --preset release --target gralon

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
wait_for 20 test -s "$work/display" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

build/release/viewer/gralon >"$work/program.log" 2>&1 &
program_pid=$!
find_window() { window=$(xdotool search --onlyvisible --name '^3D Gralon V1\.0 $' 2>/dev/null | head -n1); [[ -n $window ]]; }
window=
wait_for 30 find_window || { echo "no main window"; cat "$work/program.log"; exit 1; }

# The first paint has happened once the display shows its background.
painted() {
    import -window "$window" "$work/shot.png" 2>/dev/null &&
        [[ $(convert "$work/shot.png" -format '%[pixel:p{200,200}]' info:) == *"(0,0,0)"* ]]
}
wait_for 10 painted || true
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
